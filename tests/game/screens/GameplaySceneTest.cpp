// The gameplay scene as the game builds it, over the shipped level scenes: its parts, the tap
// tolerance that tells a tap from a drag, and the test tools switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "app/BuildList.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/LoadScene.h"
#include "game/play/CameraClamp.h"
#include "game/play/DetectableObject.h"
#include "game/play/GameTestManager.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/play/PowerUpsManager.h"
#include "game/save/SaveSystem.h"
#include "game/screens/Autoplay.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "game/screens/gameplay/TapTolerance.h"
#include "game/screens/menu/MainMenuScene.h"
#include "game/sound/SoundManager.h"
#include "game/timers/WorldTimer.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Loads the gameplay scene against a fresh store, a manual clock and a 540 x 960 screen, the size
// the pixel positions in these tests are chosen for. The store, the clock and the test tools
// switch are global and are put back in the destructor.
class GameplaySceneTest : public ::testing::Test {
  protected:
    GameplaySceneTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        // A player past the first-play lessons that Normal1 carries: these tests are about play.
        SaveSystem::FirstTimeClickObjTutorialCompleted(true);
        SaveSystem::FirstTimeMagnifierPowerTutorialCompleted(true);
        SaveSystem::FirstTimeCompassPowerTutorialCompleted(true);
        SaveSystem::FindItemsFromListTutorialCompleted(true);
        Clock::Use(clock);
        engine = std::make_unique<Engine>();
        Input::SetScreenSize({540, 960});
        engine->scenes().SetBuildList(
            MakeBuildList(std::filesystem::path(PEEKARO_SOURCE_DIR) / "content"));
    }
    ~GameplaySceneTest() override {
        // The engine is destroyed while the store and the clock are still in place. The switch is
        // cleared here rather than in the test that sets it, so a failed assertion there cannot
        // leave it on for the next test.
        engine.reset();
        GameplaySceneOptions::testTools = false;
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    // Returns null after recording a failure, so callers assert on the result. The level itself is
    // not ready when this returns; tests that need it step frames until PeekaroLevel::Instance is
    // set.
    Scene* LoadGameplay() {
        std::string error;
        Scene* scene = engine->scenes().LoadSceneNow("Peekaro", LoadSceneMode::Single, &error);
        EXPECT_TRUE(scene) << error;
        return scene;
    }

    // Returns the first component of the type among the given scene's own objects, or null. Parts
    // that belong to another loaded scene are not found this way.
    template <class T>
    T* FindIn(Scene* scene) {
        for (const auto& o : scene->objects())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    void Step(int frames = 1) { engine->RunFrames(frames); }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
};

TEST_F(GameplaySceneTest, BuildsCameraManagersAndDetector) {
    Scene* scene = LoadGameplay();
    ASSERT_TRUE(scene);
    SceneObject* cam = scene->FindObject("Main Camera");
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->tag, "MainCamera");
    ASSERT_TRUE(cam->GetComponent<Camera>());
    EXPECT_TRUE(cam->GetComponent<PanCameraController>());
    auto* pinch = cam->GetComponent<PinchZoomCameraController>();
    ASSERT_TRUE(pinch);
    EXPECT_FLOAT_EQ(pinch->zoom, kStartZoom);
    auto* clamp = cam->GetComponent<CameraClamp>();
    ASSERT_TRUE(clamp);
    EXPECT_EQ(clamp->maxFOVs, kMaxZoomByUnlockedAreas);

    auto* detector = FindIn<ObjectsDetectorManager>(scene);
    ASSERT_TRUE(detector);
    // The cover layer is in both masks and the detectable layer only in the first, so a change to
    // either mask has to keep the other in mind.
    EXPECT_EQ(detector->objectsToDetect,
              LayerMask::Of(kDetectableLayer) | LayerMask::Of(kCoverLayer));
    EXPECT_EQ(detector->objectsToIgnore, LayerMask::Of(kCoverLayer));
    EXPECT_FLOAT_EQ(detector->clickPositionSensitivityOffset, TapTolerance::kReferencePixels);
    EXPECT_TRUE(FindIn<PeekaroGameManager>(scene));
    EXPECT_TRUE(FindIn<PowerUpsManager>(scene));
    EXPECT_TRUE(FindIn<WorldTimer>(scene));
    EXPECT_TRUE(FindIn<GameTestManager>(scene));
    // These are counted because FindIn stops at the first match and would not notice a second one.
    int loaders = 0, interfaces = 0;
    for (const auto& o : scene->objects()) {
        loaders += o->GetComponent<LoadScene>() != nullptr;
        interfaces += o->GetComponent<PeekaroUIManager>() != nullptr;
    }
    EXPECT_EQ(loaders, 1);
    EXPECT_EQ(interfaces, 1);
    EXPECT_TRUE(FindIn<SoundManager>(scene));
    EXPECT_EQ(Layers::LayerToName(kDetectableLayer), "Detectable");
    EXPECT_EQ(Layers::LayerToName(kCoverLayer), "Cover");
}

// The switch is set before each load because the buttons are made, or left out, while the scene is
// built. With it on, the collect button shows and the stop button exists but is hidden.
TEST_F(GameplaySceneTest, TestToolButtonsOnlyWithTheSwitch) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        GameplaySceneOptions::testTools = on;
        Scene* scene = LoadGameplay();
        ASSERT_TRUE(scene);
        auto* tester = FindIn<GameTestManager>(scene);
        ASSERT_TRUE(tester);
        EXPECT_EQ(static_cast<bool>(tester->autoCollectButton), on);
        EXPECT_EQ(static_cast<bool>(tester->stopCollectBtn), on);
        if (on) {
            EXPECT_TRUE(tester->autoCollectButton->activeSelf());
            EXPECT_FALSE(tester->stopCollectBtn->activeSelf());
        }
    }
}

// 8 pixels belong to a display 540 wide, and twice that size gives 16. Turning the display, 1920 x
// 1080, changes nothing. A 320 x 480 display would scale to about 4.7 but keeps 8, and a size of
// zero also gives 8.
TEST(TapToleranceTest, AFewPixelsScaledWithTheDisplay) {
    struct Case {
        float w, h, pixels;
    } cases[] = {{540, 960, 8}, {1080, 1920, 16}, {1920, 1080, 16}, {320, 480, 8}, {0, 0, 8}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TapTolerance::PixelsFor(c.w, c.h), c.pixels) << c.w << "x" << c.h;
}

// The screen changes after the scene is built, so the tolerance has to be refreshed while running,
// within one frame. The detector and the pan must get the same value; otherwise one movement could
// count as both a tap and a drag, or as neither.
TEST_F(GameplaySceneTest, ToleranceFollowsTheScreenSize) {
    Scene* scene = LoadGameplay();
    ASSERT_TRUE(scene);
    auto* detector = FindIn<ObjectsDetectorManager>(scene);
    auto* pan = FindIn<PanCameraController>(scene);
    Input::SetScreenSize({1080, 1920});
    Step();
    EXPECT_FLOAT_EQ(detector->clickPositionSensitivityOffset, 16);
    EXPECT_FLOAT_EQ(pan->dragThreshold, 16);
}

// A finger that moves less than the tolerance taps the object under it; one that moves further
// pans the camera and collects nothing.
TEST_F(GameplaySceneTest, TapWithinToleranceCollectsAndDragDoesNot) {
    ASSERT_TRUE(LoadGameplay());
    // The level loads over the frames after the gameplay scene, so this waits for it, at most 30
    // frames.
    for (int i = 0; i < 30 && !PeekaroLevel::Instance; ++i) Step();
    ASSERT_TRUE(PeekaroLevel::Instance) << "Normal1 did not load";
    Step(120);
    // The loading screen is up while the level loads and gone once it is set up.
    ASSERT_TRUE(LoadScene::Instance && LoadScene::Instance->panelObj);
    EXPECT_FALSE(LoadScene::Instance->panelObj->activeInHierarchy());
    Camera* camera = FindObjectOfType<Camera>();
    ASSERT_TRUE(camera);
    // The first object of the list that is on screen.
    DetectableObject* target = nullptr;
    Vec2 at{};
    // Empty entries and coins are passed over. The limits keep the object 40 pixels from the sides
    // and 200 from the top and bottom of the 540 x 960 screen.
    for (const auto& o : PeekaroLevel::Instance->currentDetectableObjectList) {
        if (!o || o->IsCoin()) continue;
        Vec3 s = camera->WorldToScreenPoint(o->transform()->position());
        if (s.x > 40 && s.x < 500 && s.y > 200 && s.y < 760) {
            target = o.get();
            at = {s.x, s.y};
            break;
        }
    }
    ASSERT_TRUE(target) << "no object of Normal1 is on screen at the start";
    const float tolerance = TapTolerance::PixelsFor(540, 960);

    const Vec3 camBefore = camera->transform()->position();
    Input::PushPointer({PointerEvent::Kind::Down, 0, at});
    Step();
    // Six moves of 8 pixels each, one per frame, take the finger 48 pixels to the right, well past
    // the tolerance.
    for (int i = 1; i <= 6; ++i) {
        Input::PushPointer({PointerEvent::Kind::Move, 0, at + Vec2{tolerance * i, 0}});
        Step();
    }
    Input::PushPointer({PointerEvent::Kind::Up, 0, at + Vec2{tolerance * 6, 0}});
    Step();
    auto* box = target->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    // A hit switches the object's collider off at once, before its picture flies to the list.
    EXPECT_TRUE(box->enabled()) << "a drag hit the object";
    EXPECT_TRUE(target->sceneObject()->activeSelf()) << "a drag collected the object";
    EXPECT_GT(std::fabs(camera->transform()->position().x - camBefore.x), 0.05f)
        << "the drag did not pan";

    // The drag moved the camera, so the view gets time to settle and the object's screen position
    // is worked out again; the old one would miss.
    Step(60);
    Vec3 s = camera->WorldToScreenPoint(target->transform()->position());
    at = {s.x, s.y};
    Input::PushPointer({PointerEvent::Kind::Down, 0, at});
    Step();
    // The finger shifts 4 pixels on each axis, about 5.7 in a straight line, which is still under
    // the tolerance of 8.
    Input::PushPointer({PointerEvent::Kind::Up, 0, at + Vec2{tolerance / 2, -tolerance / 2}});
    Step();
    EXPECT_FALSE(box->enabled()) << "a tap within tolerance missed";
}

// A tap on the scene away from every object shows the miss marker where the finger was.
TEST_F(GameplaySceneTest, ATapBesideEveryObjectShowsTheMissMarkerThere) {
    SaveSystem::IsVibrationOn(false);
    ASSERT_TRUE(LoadGameplay());
    for (int i = 0; i < 30 && !PeekaroLevel::Instance; ++i) Step();
    ASSERT_TRUE(PeekaroLevel::Instance) << "Normal1 did not load";
    Step(120);
    Camera* camera = FindObjectOfType<Camera>();
    ASSERT_TRUE(camera && PeekaroUIManager::Instance);
    // A point of the scene between the bars, left of the power-up buttons, with no object
    // under it or within a finger's width.
    std::optional<Vec2> at;
    // Tries points 20 pixels apart and keeps the first clear one; both loops stop once it is
    // found.
    for (float y = 300; y < 800 && !at; y += 20)
        for (float x = 60; x < 380 && !at; x += 20) {
            bool clear = true;
            // Besides the point itself, the spots 15 pixels to each side, above and below must be
            // free. A collider that carries no DetectableObject does not count against the point.
            for (Vec2 d : {Vec2{0, 0}, Vec2{-15, 0}, Vec2{15, 0}, Vec2{0, -15}, Vec2{0, 15}}) {
                Collider2D* hit = Physics2D::OverlapPoint(
                    camera->ScreenToWorldPoint(Vec2{x, y} + d), LayerMask::Of(kDetectableLayer));
                if (hit && hit->GetComponent<DetectableObject>()) clear = false;
            }
            if (clear) at = Vec2{x, y};
        }
    ASSERT_TRUE(at) << "no empty spot of Normal1 on screen";
    Transform* spawned = PeekaroUIManager::Instance->spawnedUIReference.get();
    ASSERT_TRUE(spawned);
    Input::PushPointer({PointerEvent::Kind::Down, 0, *at});
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, *at});
    Step(3);
    SceneObject* marker = nullptr;
    for (Transform* child : spawned->children())
        if (child->sceneObject()->name == "WrongClick") marker = child->sceneObject();
    ASSERT_TRUE(marker) << "no miss marker after a tap at " << at->x << ", " << at->y;
    EXPECT_TRUE(marker->activeInHierarchy());
    // The rectangle is in the same screen pixels as the pointer, so the two compare directly. The
    // width check rules out a marker that is there but too small to see.
    const Rect r =
        ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(marker->transform()));
    EXPECT_TRUE(r.width > 20 && r.x <= at->x && at->x <= r.xMax() && r.y <= at->y &&
                at->y <= r.yMax())
        << "the marker is not where the finger was";
    auto* image = marker->GetComponent<ui::Image>();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->sprite.valid());
    EXPECT_GT(image->color.a, 0);
    // It grows and goes, as a miss costs nothing else.
    Step(70);
    for (Transform* child : spawned->children())
        EXPECT_NE(child->sceneObject()->name, "WrongClick");
    // Guards against the chosen point having hit an object after all: the miss must leave the
    // count of collected items at zero.
    EXPECT_EQ(PeekaroUIManager::Instance->totalItemsCollected, 0);
}

// The magnifier flies to the first unfound object and rings it: the ring is seen around the
// object, pulses, and goes with the find.
TEST_F(GameplaySceneTest, MagnifierRingsTheObjectItFliesTo) {
    ASSERT_TRUE(LoadGameplay());
    for (int i = 0; i < 30 && !PeekaroLevel::Instance; ++i) Step();
    ASSERT_TRUE(PeekaroLevel::Instance) << "Normal1 did not load";
    Step(120);
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    ASSERT_TRUE(ui && ui->searchPowerBtn);
    // This has to pick the same object as the magnifier, the first in the list that is still
    // active; otherwise the checks below would look at the wrong ring.
    DetectableObject* target = nullptr;
    for (const auto& o : PeekaroLevel::Instance->unlockAreaDetectableObjectList)
        if (o && o->sceneObject()->activeInHierarchy()) {
            target = o.get();
            break;
        }
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->circleImage) << target->sceneObject()->name << " has no highlight ring";
    SceneObject* ring = target->circleImage->sceneObject();
    EXPECT_FALSE(ring->activeInHierarchy()) << "the ring shows before the magnifier is used";

    // The magnifier is used through its button, with a press and a release at the centre of its
    // rectangle, so the path from the input to the power-up is covered too.
    const Rect button = ui::RectTransformUtility::GetScreenRect(
        static_cast<RectTransform*>(ui->searchPowerBtn->transform()));
    const Vec2 press{button.x + button.width / 2, button.y + button.height / 2};
    Input::PushPointer({PointerEvent::Kind::Down, 0, press});
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, press});
    Step(70);  // the flight
    ASSERT_TRUE(ring->activeInHierarchy()) << "the magnifier did not show the ring";
    auto* picture = ring->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->enabled() && picture->sprite.valid());
    EXPECT_GT(picture->color.a, 0.5f);
    // Around the object, on screen, larger than the object and drawn over it.
    Camera* camera = FindObjectOfType<Camera>();
    ASSERT_TRUE(camera);
    // The bounds and the object's position are both in world units, so they compare without the
    // camera. The camera is needed only for the check that the object is on screen.
    const Rect around = picture->bounds();
    const Vec3 centre = target->transform()->position();
    EXPECT_TRUE(around.x < centre.x && centre.x < around.xMax() && around.y < centre.y &&
                centre.y < around.yMax());
    auto* own = target->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(own);
    EXPECT_GT(around.width, own->bounds().width);
    EXPECT_GE(picture->sortingLayerID(), own->sortingLayerID());
    const Vec3 seen = camera->WorldToScreenPoint(centre);
    EXPECT_TRUE(seen.x > 0 && seen.x < 540 && seen.y > 0 && seen.y < 960);
    // The scale is noted after the flight and compared once the pulse has had time to start.
    const float before = ring->transform()->localScale().x;
    Step(40);  // past the pulse's delay
    EXPECT_NE(ring->transform()->localScale().x, before) << "the ring does not pulse";

    // The find is started directly as a routine on the interface rather than by a tap, so this
    // part does not depend on hitting the object. A few frames then let the routine hide the ring.
    ui->StartRoutine(ui->ObjectDetected(target));
    Step(5);
    EXPECT_FALSE(ring->activeInHierarchy());
}

// From the moment the loading screen goes, through the opening flight, the view stays on the
// open area: none of the dark sheet over the locked area next to it is seen.
TEST_F(GameplaySceneTest, TheOpeningViewShowsNoneOfTheLockedArea) {
    ASSERT_TRUE(LoadGameplay());
    for (int i = 0; i < 30 && !PeekaroLevel::Instance; ++i) Step();
    ASSERT_TRUE(PeekaroLevel::Instance) << "Normal1 did not load";
    ASSERT_TRUE(LoadScene::Instance && LoadScene::Instance->panelObj);
    // Other tests step a fixed 120 frames here, but this one must stop on the first frame without
    // the loading screen, because that is where the check begins.
    for (int i = 0; i < 60 && LoadScene::Instance->panelObj->activeInHierarchy(); ++i) Step();
    ASSERT_FALSE(LoadScene::Instance->panelObj->activeInHierarchy());
    const auto& areas = PeekaroLevel::Instance->searchAreaList;
    // Area 0 is the open one and area 1 the locked one beside it, so the level needs at least two.
    ASSERT_GE(areas.size(), 2u);
    ASSERT_TRUE(areas[1].thingsToDisable);
    // Becomes the leftmost edge of the dark sheet. Only sprites that also have a box collider
    // count as the sheet, and a value still at 1e9 means none was found.
    float sheetLeft = 1e9f;
    for (SpriteRenderer* r :
         areas[1].thingsToDisable->GetComponentsInChildren<SpriteRenderer>(true))
        if (r->GetComponent<BoxCollider2D>()) sheetLeft = std::min(sheetLeft, r->bounds().x);
    ASSERT_LT(sheetLeft, 1e9f) << "no dark sheet over the locked area";
    Camera* camera = FindObjectOfType<Camera>();
    ASSERT_TRUE(camera);
    for (int frame = 0; frame < 150; ++frame) {
        // In an orthographic view the half width is the half height times the aspect. At 540 x 960
        // the aspect is 0.5625, so a size of 10 shows 5.625 units to the right of the camera's
        // centre.
        const float right =
            camera->transform()->position().x + camera->orthographicSize * camera->aspect();
        // Checked before stepping, so frame 0 is the first view the player gets. The 0.01 allows
        // for rounding when the view rests exactly against the sheet.
        ASSERT_LE(right, sheetLeft + 0.01f) << "frame " << frame << " after the loading screen";
        Step();
    }
}

// Names count levels from 1 and indexes from 0, so "FindCats12" gives 11. Refused are the number
// 0, a missing number, a missing or unknown mode, and a number far too large, even though 99999999
// would still fit in an int.
TEST(LevelSceneNameTest, ModeAndLevelNumber) {
    struct Case {
        const char* name;
        bool ok;
        ModeType mode;
        int index;
    } cases[] = {
        {"Normal1", true, ModeType::Normal, 0},
        {"Normal3", true, ModeType::Normal, 2},
        {"FindCats12", true, ModeType::FindCats, 11},
        {"Premium2", true, ModeType::Premium, 1},
        {"Normal0", false, {}, 0},
        {"Normal", false, {}, 0},
        {"1", false, {}, 0},
        {"Bogus3", false, {}, 0},
        {"Normal99999999", false, {}, 0},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLevelSceneName(c.name);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.name;
        // The mode and index are read only from a successful parse; in the rows that must fail
        // they are mere fillers.
        if (parsed && c.ok) {
            EXPECT_EQ(parsed->mode, c.mode) << c.name;
            EXPECT_EQ(parsed->levelIndex, c.index) << c.name;
        }
    }
}

// "Consent" and "SplashScreen" have no builder yet, so the list starts at the menu, then the
// gameplay scene, then the level scenes in level order.
TEST(BuildListTest, MenuThenGameplayThenLevels) {
    std::vector<std::string> names;
    for (const auto& s : MakeBuildList(std::filesystem::path(PEEKARO_SOURCE_DIR) / "content"))
        names.push_back(s.name);
    // Gives a name's position, or the size of the list when the name is missing, so a position
    // below the size shows that the scene is there.
    auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const auto peekaro = at("Peekaro");
    ASSERT_LT(peekaro, static_cast<long>(names.size()));
    const auto menu = at("MainMenu");
    // The menu is optional: with it, gameplay is second in the list; without it, gameplay comes
    // first.
    if (menu < static_cast<long>(names.size())) {
        EXPECT_EQ(menu, 0);
        EXPECT_EQ(peekaro, 1);
    } else {
        EXPECT_EQ(peekaro, 0);
    }
    // The levels follow, in digit-aware order within a mode.
    EXPECT_GT(at("FindCats1"), peekaro);
    EXPECT_GT(at("Normal1"), peekaro);
    // Plain text order would put "Normal10" between "Normal1" and "Normal2", and these two checks
    // together rule that out.
    EXPECT_EQ(at("Normal2"), at("Normal1") + 1);
    EXPECT_EQ(at("Normal10"), at("Normal9") + 1);
    EXPECT_LT(at("Normal12"), static_cast<long>(names.size()));
}

TEST_F(GameplaySceneTest, AutoplayStoresTheNameTheLevelFileGives) {
    // The name of a challenge level is its file's, not one of the normal list.
    PrepareAutoplay({ModeType::FindBalloons, 2});
    EXPECT_EQ(Prefs::GetInt("ModeType", -1), static_cast<int>(ModeType::FindBalloons));
    EXPECT_EQ(Prefs::GetString("LevelName"), "Beach Party");
}

TEST_F(GameplaySceneTest, AutoplayStoresTheChoiceAsTheLevelList) {
    PrepareAutoplay({ModeType::Normal, 2});
    // The number is written out because it is what lands in the save: Normal has to stay 0. The
    // fallbacks of -1 here and below show that the values were really stored.
    EXPECT_EQ(Prefs::GetInt("ModeType", -1), 0);
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), 2);
    EXPECT_EQ(Prefs::GetString("LevelName"), MenuLevelInfo(ModeType::Normal, 2).displayName);
    // Without this, the comparison above would also pass if both names were empty.
    EXPECT_FALSE(Prefs::GetString("LevelName").empty());
}

}  // namespace
}  // namespace peekaro
