/*
 * Provides the level document and the base class on which the gameplay tests run. A test sets the
 * build list, calls StartGameplay to create the camera and managers, then RunUntilLevelReady to
 * step frames until the level exists and is at rest. From there it finds objects by name, taps on
 * them and steps frames. The store, clock and layer names are process-wide, so the base class
 * installs them and the destructor takes the store and clock away again.
 */
#pragma once
// A gameplay scene built in code (camera with pan, pinch and clamp; gameplay manager; tap
// detector) over a small level scene written as a level file would be: two search areas, a few
// objects of several kinds, a coin, a prop, a cover on an ignored layer and unlock effects.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/serialize/SceneFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/play/CameraClamp.h"
#include "game/play/DetectableObject.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/play/SceneLookup.h"
#include "game/save/SaveSystem.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

inline constexpr int kDetectableLayer = 8;
inline constexpr int kCoverLayer = 9;

// Area 0: a0 (kind 0), a1 (kind 1), a2 (kind 0), a3 (kind 2) and coin c0.
// Area 1: b0 (kind 1), b1 (kind 3), b2 (kind 3), behind "cover1" until it unlocks.
// "bush" is a prop on the detected layer without a DetectableObject.
inline nlohmann::json SmallLevelJson(int area0Objects = 4) {
    using nlohmann::json;
    json objects = json::array();
    // Adds the object to the scene and returns a reference to it for an area's list. The order of
    // these calls therefore sets the list positions under which finds are saved.
    auto object = [&](std::string id, float x, float y, int kind, std::string tag = "Untagged") {
        objects.push_back({{"id", id},
                           {"name", id},
                           {"tag", tag},
                           {"layer", kDetectableLayer},
                           {"transform", {{"position", {x, y, 0}}}},
                           {"components",
                            {{{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                             {{"type", "DetectableObject"}, {"uniqueIndex", kind}}}}});
        return json{{"ref", id}};
    };
    json area0 = json::array();
    const int kinds0[] = {0, 1, 0, 2};
    for (int i = 0; i < area0Objects; ++i) {
        // Even objects stand at x 1 and odd ones at x -1, and each pair is 1.5 higher than the
        // last: a0 (1, -3), a1 (-1, -4), a2 (1, -1.5), a3 (-1, -2.5). The unit-sized colliders do
        // not overlap, even with 10 objects.
        const float x = (i % 4 == 0 || i % 4 == 2) ? 1.0f : -1.0f;
        const float y = -3.0f + 1.5f * static_cast<float>(i / 2) - 1.0f * static_cast<float>(i % 2);
        area0.push_back(object("a" + std::to_string(i), x + 0.0f, y, kinds0[i % 4]));
    }
    // The coin goes in last, so its list position equals area0Objects, 4 by default. Its kind 99
    // is outside the kinds 0 to 3 listed below.
    area0.push_back(object("c0", 3, 3, 99, "Coin"));
    json area1 = json::array();
    area1.push_back(object("b0", 12, 1, 1));
    area1.push_back(object("b1", 13, -1, 3));
    area1.push_back(object("b2", 14, 2, 3));
    // No name is given here or in the next objects; the tests still find them by name, as the
    // loader falls back to the id.
    objects.push_back({{"id", "bush"},
                       {"layer", kDetectableLayer},
                       {"transform", {{"position", {-3, 3, 0}}}},
                       {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    // At z -1 it is nearer to the camera than the objects at z 0, and its 8 by 8 collider covers
    // all three objects of the second area.
    objects.push_back({{"id", "cover1"},
                       {"layer", kCoverLayer},
                       {"transform", {{"position", {13, 0, -1}}}},
                       {"components", {{{"type", "BoxCollider2D"}, {"size", {8, 8}}}}}});
    objects.push_back({{"id", "unlock0"},
                       {"transform", {{"position", {0, 0, 0}}}},
                       {"components", {{{"type", "Animator"}, {"states", {"AreaUnlock"}}}}}});
    objects.push_back({{"id", "unlock1"},
                       {"transform", {{"position", {13, 0, 0}}}},
                       {"components", {{{"type", "Animator"}, {"states", {"AreaUnlock"}}}}}});
    json kinds = json::array();
    for (int k = 0; k < 4; ++k) kinds.push_back({{"uniqueIndex", k}, {"sprite", nullptr}});
    // Only the right-hand limit differs between the areas, 40 against 60, so tests can tell from
    // it which area's limits are in force.
    auto boundary = [](float minX, float maxX) {
        json b;
        b["cameraLimitMinXOffset"] = minX;
        b["cameraLimitMaxXOffset"] = maxX;
        b["cameraLimitMinYOffset"] = -40;
        b["cameraLimitMaxYOffset"] = 40;
        return b;
    };
    json first;
    first["detectableObjectsList"] = area0;
    first["searchAreaBoundary"] = boundary(-40, 40);
    first["unlockAreaAnimator"] = {{"ref", "unlock0"}, {"component", "Animator"}};
    json second;
    second["detectableObjectsList"] = area1;
    second["searchAreaBoundary"] = boundary(-40, 60);
    // Unlocking the second area switches the cover off, which opens its objects to taps.
    second["thingsToDisable"] = {{"ref", "cover1"}};
    second["unlockAreaAnimator"] = {{"ref", "unlock1"}, {"component", "Animator"}};
    json levelComponent;
    levelComponent["type"] = "PeekaroLevel";
    levelComponent["itemsReferencesList"] = kinds;
    levelComponent["searchAreaList"] = json::array({first, second});
    json levelObject;
    levelObject["id"] = "level";
    levelObject["components"] = json::array({levelComponent});
    objects.push_back(levelObject);
    return json{{"objects", objects}};
}

class PlayTest : public ::testing::Test {
  protected:
    PlayTest() { OpenStore(); }
    ~PlayTest() override {
        // The engine goes first, so its components are torn down while the clock and the store are
        // still installed.
        engine.reset();
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    // Also called in the middle of a test to imitate a restart. The directory lives as long as the
    // test, so reopening finds the earlier data unless the file was removed.
    void OpenStore() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
    }

    // The build list of this test: the menu, and level scenes from JSON documents.
    void SetBuildList(std::vector<std::pair<std::string, nlohmann::json>> levels) {
        std::vector<SceneSource> list;
        // The menu takes build index 0, so levels start at 1 in the order given.
        list.push_back({"MainMenu", "", [](Scene&) {}});
        for (auto& [name, doc] : levels) {
            // Copied by name: Clang 14 cannot capture structured bindings.
            list.push_back({name, "", [doc = doc, name = name](Scene& scene) {
                                std::string error;
                                // A load error marks the test as failed but does not stop it.
                                if (!serialize::LoadSceneJson(doc, name, scene, error))
                                    ADD_FAILURE() << error;
                            }});
        }
        engine->scenes().SetBuildList(std::move(list));
    }

    // The gameplay scene; its manager starts loading the stored level at once.
    void StartGameplay() {
        Layers::SetName(kDetectableLayer, "Detectable");
        Layers::SetName(kCoverLayer, "Cover");
        Input::SetScreenSize({540, 960});
        gameplay = engine->scenes().CreateScene("Peekaro");
        SceneObject* camObject = gameplay->CreateObject("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
        pinch = camObject->AddComponent<PinchZoomCameraController>();
        pinch->zoom = 5;
        pinch->minZoom = 1;
        pinch->maxZoom = 20;
        clamp = camObject->AddComponent<CameraClamp>();
        SceneObject* managers = gameplay->CreateObject("Managers");
        detector = managers->AddComponent<ObjectsDetectorManager>();
        // The cover layer is in both masks: the detector must hit the cover for it to block what
        // lies behind, and the ignore mask then keeps that hit from counting as a click.
        detector->objectsToDetect = LayerMask::Of(kDetectableLayer) | LayerMask::Of(kCoverLayer);
        detector->objectsToIgnore = LayerMask::Of(kCoverLayer);
        // Added last, so the camera and detector already exist when it begins to load the level.
        manager = managers->AddComponent<PeekaroGameManager>();
    }

    // Frames until the level has set itself up and its first unlock flight is over.
    void RunUntilLevelReady() {
        // Loading takes several frames, so this polls for the level's instance and gives up after
        // 20.
        for (int i = 0; i < 20 && !PeekaroLevel::Instance; ++i) Step();
        ASSERT_TRUE(PeekaroLevel::Instance) << "the level scene did not load";
        level = PeekaroLevel::Instance.get();
        // 80 frames are about 1.3 seconds, longer than the one-second camera flight.
        Step(80);
    }

    void Step(int frames = 1) { engine->RunFrames(frames); }

    DetectableObject* Object(const std::string& name) {
        for (Scene* s : engine->scenes().AllScenes())
            if (SceneObject* o = s->FindObject(name)) return o->GetComponent<DetectableObject>();
        return nullptr;
    }
    // Returns the first match over all loaded scenes, inactive objects included, so tests can also
    // look up things that have been hidden.
    SceneObject* Find(const std::string& name) {
        for (Scene* s : engine->scenes().AllScenes())
            if (SceneObject* o = s->FindObject(name)) return o;
        return nullptr;
    }
    Vec2 ScreenOf(const std::string& name) {
        // The name must exist. The result holds only while the camera stays put, so ask again
        // after moving or zooming it.
        Vec3 s = camera->WorldToScreenPoint(Find(name)->transform()->position());
        return {s.x, s.y};
    }
    // A frame runs between press and release, so the detector sees the touch begin before it sees
    // it end. One tap takes two frames.
    void Tap(Vec2 at, Vec2 releaseAt) {
        Input::PushPointer({PointerEvent::Kind::Down, 0, at});
        Step();
        Input::PushPointer({PointerEvent::Kind::Up, 0, releaseAt});
        Step();
    }
    void Tap(Vec2 at) { Tap(at, at); }

    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // These pointers belong to the engine's scenes and dangle once the engine is replaced, until
    // StartGameplay and RunUntilLevelReady set them again.
    Scene* gameplay = nullptr;
    Camera* camera = nullptr;
    PinchZoomCameraController* pinch = nullptr;
    CameraClamp* clamp = nullptr;
    ObjectsDetectorManager* detector = nullptr;
    PeekaroGameManager* manager = nullptr;
    PeekaroLevel* level = nullptr;
};

}  // namespace peekaro::testing
