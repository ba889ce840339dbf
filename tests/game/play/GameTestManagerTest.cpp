/*
 * Checks the automatic collector, which walks the level's object list, reports each active object
 * and pauses between finds. The start and stop buttons swap visibility while it runs. The tests
 * press start, step through part of the walk and count the " Detected" lines in the log.
 */
#include "PlayFixture.h"
#include "game/play/GameTestManager.h"

namespace peekaro::testing {
namespace {

class GameTestManagerTest : public PlayTest {
  protected:
    void SetUp() override {
        SetBuildList({{"Normal1", SmallLevelJson()}});
        StartGameplay();
        RunUntilLevelReady();
        startButton = gameplay->CreateObject("Auto collect");
        stopButton = gameplay->CreateObject("Stop collect");
        stopButton->SetActive(false);
        // The button fields are filled by hand here, with the stop button hidden first to match
        // the idle state.
        driver = gameplay->CreateObject("Test tools")->AddComponent<GameTestManager>();
        driver->autoCollectButton = startButton;
        driver->stopCollectBtn = stopButton;
    }
    SceneObject* startButton = nullptr;
    SceneObject* stopButton = nullptr;
    GameTestManager* driver = nullptr;
};

TEST_F(GameTestManagerTest, DefaultsAndButtonsWhileRunning) {
    EXPECT_EQ(GameTestManager().delayBetweenCollection, 2.0f);
    log::Capture logs;
    // No frame is stepped before the checks, so a0 must be handled within the press itself.
    driver->AutoCompletePressed();
    EXPECT_TRUE(logs.Contains("AutoCollect()"));
    EXPECT_TRUE(logs.Contains("PeekaroLevel.Instance"));
    EXPECT_TRUE(logs.Contains("_detectableObject = a0"));
    EXPECT_TRUE(logs.Contains("a0 Detected"));
    EXPECT_TRUE(driver->autoCollect);
    EXPECT_FALSE(startButton->activeSelf());
    EXPECT_TRUE(stopButton->activeSelf());
}

TEST_F(GameTestManagerTest, StopDuringThePauseEndsTheWalkAtItsEnd) {
    driver->delayBetweenCollection = 0.5f;
    log::Capture logs;
    driver->AutoCompletePressed();
    Step(12);  // 0.2 s into the pause after a0
    driver->AutoCompleteStopPressed();
    EXPECT_TRUE(startButton->activeSelf());
    EXPECT_FALSE(stopButton->activeSelf());
    // Two seconds is several times the 0.5 s pause, so a walk that had survived the stop would
    // have reached a1.
    Step(120);
    EXPECT_EQ(logs.Count(" Detected"), 1u) << "no object after the stopped pause";
    EXPECT_FALSE(logs.Contains("_detectableObject = a1"));
}

TEST_F(GameTestManagerTest, InactiveObjectsAreSkippedAndTheWalkEndsIdle) {
    for (const char* name : {"a0", "a1", "a2", "a3"}) Find(name)->SetActive(false);
    driver->delayBetweenCollection = 0.1f;
    log::Capture logs;
    driver->AutoCompletePressed();
    Step(30);
    EXPECT_EQ(logs.Count(" Detected"), 1u) << "only the coin is left";
    EXPECT_TRUE(logs.Contains("c0 Detected"));
    // Skipped objects are still visited and logged; they only miss the " Detected" line. The
    // buttons return to idle without a stop press.
    EXPECT_TRUE(logs.Contains("_detectableObject = a3"));
    EXPECT_TRUE(startButton->activeSelf());
    EXPECT_FALSE(stopButton->activeSelf());
}

}  // namespace
}  // namespace peekaro::testing
