/*
 * Gives the menu tests a small hand-built scene in place of the real menu, so that they can drive
 * single components frame by frame. The constructor installs the store, sets the build list,
 * creates the scene and wires the loading screen into the loader, all without running a frame.
 * Tests then add their own elements and start routines through a Starter, and time moves on only
 * when they call Step or Tap. The pause flag, the screen size and the installed store are shared
 * by the whole process, so they are set anew for each test.
 */
#pragma once
// A headless engine with a store, a build list whose "Peekaro" counts its loads, and a menu
// scene on a 1080 x 1920 screen (one screen pixel per reference unit) holding the loader and
// its loading screen. Taps go through Input and real frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LoadScene.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

// Starts routines for the tests, as a panel does on its own object.
class Starter : public Component {};

class MenuTest : public ::testing::Test {
  protected:
    MenuTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        AudioListener::pause = false;
        Input::SetScreenSize({1080, 1920});
        std::vector<SceneSource> list;
        // The order fixes the build indexes that the loader tests expect, with Consent at 0 and
        // Normal1 at 5. New entries belong at the end.
        for (const char* name : {"Consent", "SplashScreen", "MainMenu"})
            list.push_back({name, "", [](Scene&) {}});
        list.push_back({"Peekaro", "", [this](Scene& s) {
                            ++gameplayLoads;
                            // Gives the loaded scene an object of its own, so it is not empty.
                            s.CreateObject("Gameplay marker");
                        }});
        list.push_back({"FindCats12", "content/levels/FindCats12.json", {}});
        list.push_back({"Normal1", "/abs/levels/Normal1.json", {}});
        engine->scenes().SetBuildList(std::move(list));
        // The scene is created directly, not loaded through the list, so the pointer is at hand
        // for adding objects.
        menu = engine->scenes().CreateScene("MainMenu");
        ui::EventSystem::Current();
        SceneObject* canvasObject = menu->CreateObject<RectTransform>("Canvas");
        canvasObject->AddComponent<ui::Canvas>();
        canvasObject->AddComponent<ui::CanvasScaler>();
        canvas = canvasObject->transform();

        SceneObject* loaderObject = menu->CreateObject("Loader");
        loader = loaderObject->AddComponent<LoadScene>();
        loadingPanel = Element("Loading screen", canvas, {0, 0}, {1080, 1920})->sceneObject();
        loadingPanel->AddComponent<ui::Image>();
        // Hidden from the start, so a test that finds it active knows the loader showed it.
        loadingPanel->SetActive(false);
        loader->panelObj = loadingPanel;
        loader->progressText = Element("Percent", loadingPanel->transform(), {440, 900}, {200, 80})
                                   ->sceneObject()
                                   ->AddComponent<ui::Text>();
        auto* bar = Element("Bar", loadingPanel->transform(), {140, 800}, {800, 40})
                        ->sceneObject()
                        ->AddComponent<ui::Image>();
        bar->type = ui::ImageType::Filled;
        bar->fillAmount = 0;
        loader->fillImage = bar;
    }
    ~MenuTest() override {
        // Tears the scenes down while the store is still there. As a member the engine would
        // otherwise outlive the Uninstall call.
        engine.reset();
        Prefs::Uninstall();
        AudioListener::pause = false;
    }

    // An element whose bottom-left corner sits at `at` in its parent.
    RectTransform* Element(const std::string& name, Transform* parent, Vec2 at, Vec2 size) {
        SceneObject* o = menu->CreateObject<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(o->transform());
        // With the anchors together in the parent's corner, sizeDelta is the plain size and the
        // anchored position is the offset between the bottom-left corners. The percentage text at
        // x 440 with width 200 spans 440 to 640, centred on the 1080 wide screen.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(at);
        return rt;
    }
    ui::Text* Label(const std::string& name, Transform* parent) {
        return Element(name, parent, {0, 0}, {300, 60})->sceneObject()->AddComponent<ui::Text>();
    }
    void Step(int frames = 1) { engine->RunFrames(frames); }
    // Takes a point in screen pixels and uses two frames, one for the press and one for the
    // release.
    void Tap(Vec2 p) {
        Input::PushPointer({PointerEvent::Kind::Down, 0, p});
        Step();
        Input::PushPointer({PointerEvent::Kind::Up, 0, p});
        Step();
    }
    bool GameplayLoaded() {
        Scene* active = engine->scenes().GetActiveScene();
        return active && active->name() == "Peekaro";
    }

    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene* menu = nullptr;
    Transform* canvas = nullptr;
    // Plain pointers into the menu scene, like those around it. They dangle once another scene has
    // replaced it, so code that runs across a load should hold a Ref.
    LoadScene* loader = nullptr;
    SceneObject* loadingPanel = nullptr;
    int gameplayLoads = 0;
};

}  // namespace peekaro::testing
