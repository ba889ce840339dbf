/*
 * Checks how the gameplay manager turns the stored mode and level into a scene to load, and how
 * its camera flight and magnifier behave. Loading tests fill the store and the build list first,
 * start gameplay, then step a few frames and look at the loaded scenes. The flight and magnifier
 * tests wait until the level is ready, start a flight and count frames until it finishes. The
 * magnifier counter lives in the store, so spending is read back through SaveSystem.
 */
#include <cmath>

#include "PlayFixture.h"
#include "game/play/PowerUpsManager.h"

namespace peekaro::testing {
namespace {

class GameManagerTest : public PlayTest {};

// Stored indices start at 0 and scene names at 1, so index 11 in FindCats gives "FindCats12".
TEST_F(GameManagerTest, LevelSceneNameIsModeNameAndLevelNumber) {
    struct Case {
        ModeType mode;
        int index;
        const char* name;
    } cases[] = {{ModeType::Normal, 0, "Normal1"},
                 {ModeType::FindCats, 11, "FindCats12"},
                 {ModeType::FindObjectsLimitedMoves, 2, "FindObjectsLimitedMoves3"},
                 {ModeType::Premium, 9, "Premium10"}};
    for (const Case& c : cases)
        EXPECT_EQ(PeekaroGameManager::LevelSceneName(c.mode, c.index), c.name);
}

TEST_F(GameManagerTest, StoredModeAndLevelPickTheLevelSceneAndLoadItOnTop) {
    SetBuildList({{"Normal1", SmallLevelJson()}, {"FindObjectsLimitedMoves3", SmallLevelJson()}});
    // Both values must be stored before StartGameplay, since the manager picks its level as soon
    // as it is created.
    SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(ModeType::FindObjectsLimitedMoves));
    SaveSystem::SetCurrentLevelIndex(ModeType::FindObjectsLimitedMoves, 2);
    log::Capture logs;
    StartGameplay();
    Step(8);
    EXPECT_TRUE(logs.Contains("current mode type FindObjectsLimitedMoves current level number 2"));
    ASSERT_NE(engine->scenes().GetSceneByName("FindObjectsLimitedMoves3"), nullptr);
    EXPECT_NE(engine->scenes().GetSceneByName("Peekaro"), nullptr) << "loaded additively";
    EXPECT_EQ(manager->currentModeType, ModeType::FindObjectsLimitedMoves);
    EXPECT_EQ(manager->currentLevelNum, 2);
}

TEST_F(GameManagerTest, LevelWithoutSceneFallsBackToTheMainMenu) {
    SetBuildList({{"Normal1", SmallLevelJson()}});
    // The index is valid in the store but its scene is not in the build list, so the manager must
    // give up on the level and replace the gameplay scene.
    SaveSystem::SetCurrentLevelIndex(ModeType::Normal, 1);  // Normal2 does not exist
    log::Capture logs;
    StartGameplay();
    Step(8);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene Not Found"));
    ASSERT_NE(engine->scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(engine->scenes().GetSceneByName("Peekaro"), nullptr) << "replaced";
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), 1) << "store unchanged";
}

// SetBuildList puts MainMenu at index 0, so the two levels here get 1 and 2. "FindCats1" is a
// prefix of "FindCats12" and must give -1, or level 1 would open level 12.
TEST_F(GameManagerTest, SceneNamesMatchIgnoringCaseButNotByPrefix) {
    SetBuildList({{"normal1", SmallLevelJson()}, {"FindCats12", SmallLevelJson()}});
    EXPECT_EQ(FindBuildIndexBySceneName("Normal1"), 1);
    EXPECT_EQ(FindBuildIndexBySceneName("MAINMENU"), 0);
    EXPECT_EQ(FindBuildIndexBySceneName("FindCats1"), -1);
    EXPECT_EQ(FindBuildIndexBySceneName("FindCats12"), 2);
}

TEST_F(GameManagerTest, CameraFlightEndsCloseToTheTargetAfterOneSecond) {
    SetBuildList({{"Normal1", SmallLevelJson()}});
    StartGameplay();
    RunUntilLevelReady();
    camera->transform()->SetPosition({0, 0, -10});
    pinch->SetZoom(4);
    SceneObject* target = Find("b1");  // (13, -1)
    int completions = 0;
    engine->Step(1 / 60.f);
    manager->StartRoutine(manager->SendCameraTowardsItem(Ref<Transform>(target->transform()),
                                                         [&] { ++completions; }));
    // Starting the routine already performs its first step, so 59 more frames make 60.
    Step(59);  // 60 steps of the flight have been applied
    const Vec3 p = camera->transform()->position();
    // The flight approaches its target without landing on it: at most 0.4 of the 13 units in x,
    // 0.1 of the 1 unit in y and 0.3 of the 12 zoom units may remain.
    EXPECT_NEAR(p.x, 13, 0.4f);
    EXPECT_NEAR(p.y, -1, 0.1f);
    EXPECT_EQ(p.z, -10) << "the camera keeps its depth";
    EXPECT_GT(std::fabs(p.x - 13), 1e-4f) << "no final snap";
    EXPECT_NEAR(pinch->zoom, 16, 0.3f);
    EXPECT_LT(pinch->zoom, 16);
    EXPECT_EQ(completions, 0);
    // The callback comes within the two frames after the last step; the 30 frames that follow show
    // that it does not repeat.
    Step(2);
    EXPECT_EQ(completions, 1);
    Step(30);
    EXPECT_EQ(completions, 1);
}

class MagnifierTest : public PlayTest {
  protected:
    // The wait also lets the level's first flight end. A magnifier press during a flight is
    // ignored, so starting earlier would spend nothing.
    void SetUp() override {
        SetBuildList({{"Normal1", SmallLevelJson()}});
        StartGameplay();
        RunUntilLevelReady();
    }
};

TEST_F(MagnifierTest, HighlightsTheFirstActiveObjectInListOrderAndSpendsOne) {
    SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, 3);
    Object("a0")->sceneObject()->SetActive(false);  // found earlier
    // a3 is the nearest to the camera; a1 is the first active one in the list
    const Vec3 a3 = Find("a3")->transform()->position();
    camera->transform()->SetPosition({a3.x, a3.y, -10});
    int completions = 0;
    manager->SearchFirstObjectAndMoveCameraTowardsIt([&] { ++completions; });
    EXPECT_TRUE(manager->SendCameraTowardsItemRoutine);
    // The charge is taken at the press, before the camera has moved.
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 2);
    // a second press during the flight is ignored
    manager->SearchFirstObjectAndMoveCameraTowardsIt(nullptr);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 2);
    Step(70);
    EXPECT_FALSE(manager->SendCameraTowardsItemRoutine) << "cleared when the flight ends";
    const Vec3 p = camera->transform()->position();
    const Vec3 a1 = Find("a1")->transform()->position();
    EXPECT_NEAR(p.x, a1.x, 0.2f);
    EXPECT_NEAR(p.y, a1.y, 0.2f);
    Object("a1")->Collected();
    EXPECT_EQ(completions, 1);
}

// With a count of 0 the flight still starts and the count stays at 0, so the manager itself does
// not refuse an empty stock. With every object inactive there is no flight and the 4 stay
// untouched.
TEST_F(MagnifierTest, CountsNeverGoBelowZeroAndNothingIsSpentWithoutAnObject) {
    struct Case {
        int before, after;
        bool objectsLeft;
    } cases[] = {{1, 0, true}, {0, 0, true}, {4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        for (const auto& d : level->unlockAreaDetectableObjectList)
            d->sceneObject()->SetActive(c.objectsLeft);
        SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, c.before);
        manager->SearchFirstObjectAndMoveCameraTowardsIt(nullptr);
        // The default of -1 differs from each expected count, so a missing entry cannot pass for
        // 0.
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, -1), c.after);
        EXPECT_EQ(static_cast<bool>(manager->SendCameraTowardsItemRoutine), c.objectsLeft);
        // Lets the flight finish, otherwise the next case's press would be ignored as a second
        // one.
        Step(70);
    }
}

// The fixture creates no PowerUpsManager, so the other magnifier tests cover spending without one.
// Here the stored count must drop from 2 to 1 and listeners must hear of it once.
TEST_F(MagnifierTest, SpendingGoesThroughThePowerUpManagerWhenThereIsOne) {
    auto* powerUps = gameplay->CreateObject("PowerUps")->AddComponent<PowerUpsManager>();
    int notified = 0;
    powerUps->onPowerUpValueChange.AddListener([&] { ++notified; });
    SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, 2);
    manager->SearchFirstObjectAndMoveCameraTowardsIt(nullptr);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 1);
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace peekaro::testing
