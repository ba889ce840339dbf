// A level of the limited modes is never resumed half-done: giving up, leaving through the pause
// panel and a run that ended without leaving (a killed process) all start it from the beginning.

#include "game/hud/LimitFixture.h"

namespace peekaro::testing {
namespace {

class LimitResetTest : public LimitTest, public ::testing::WithParamInterface<ModeType> {
  protected:
    bool Timed() const { return GetParam() == ModeType::FindObjectsLimitedTime; }
    // Budgets that last for the opening of the second area and then run out soon.
    void Start() { StartLimited(GetParam(), Timed() ? 8 : 5); }
    SceneObject* FailurePanel() const {
        return Timed() ? views->outOfTimeLevelFailedPanel.get()
                       : views->outOfMovesLevelFailedPanel.get();
    }
    void RunOut() {
        if (Timed()) {
            ASSERT_GE(StepUntil([&] { return FailurePanel()->activeSelf(); }, 60 * 9), 0);
        } else {
            for (int i = 0; i < 5 && !FailurePanel()->activeSelf(); ++i) TapObject("bush");
            ASSERT_TRUE(FailurePanel()->activeSelf());
        }
    }
    int Mode() const { return static_cast<int>(GetParam()); }
    // Three finds and the second area, all stored as play goes.
    void PlayHalfTheLevel() {
        SettleView();
        OpenSecondArea();
        Wait(0.5f);
        ASSERT_EQ(SaveSystem::GetCurrentLevelSearchAreaIndex(GetParam(), 0, 0), 1);
        ASSERT_EQ(SaveSystem::GetCollectedItemsInTheLevel(Mode(), 0), 3);
    }
    void ExpectNothingStored() {
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(SaveSystem::GetDetectableItemCollectedState(Mode(), 0, i)) << i;
        EXPECT_EQ(SaveSystem::GetCollectedItemsInTheLevel(Mode(), 0), 0);
        EXPECT_EQ(SaveSystem::GetCurrentLevelSearchAreaIndex(GetParam(), 0, 0), 0);
    }
    // The same level played again: nothing found, the first area current, the whole budget.
    void ExpectAFreshStartOnTheNextVisit() {
        engine = std::make_unique<Engine>();
        Start();
        SettleView();
        EXPECT_EQ(level->currentSearchAreaIndex, 0);
        EXPECT_EQ(ui->totalItemsCollected, 0);
        for (const char* id : {"a0", "a1", "a2", "a3", "c0"})
            EXPECT_TRUE(Find(id)->activeSelf()) << id;
        EXPECT_TRUE(Find("cover1")->activeSelf());
    }
};

TEST_P(LimitResetTest, GivingUpStartsTheLevelFromScratchNextTime) {
    Start();
    PlayHalfTheLevel();
    RunOut();
    Press(FailurePanel()->transform()->Find("Card/BackButton")->sceneObject());
    EXPECT_FALSE(FailurePanel()->activeSelf());
    EXPECT_TRUE(manager->isGameFail);
    Step(6);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
    ExpectNothingStored();
    ExpectAFreshStartOnTheNextVisit();
}

TEST_P(LimitResetTest, LeavingThroughThePausePanelStartsTheLevelFromScratchNextTime) {
    Start();
    PlayHalfTheLevel();
    Press(Ui("GameplayMenuPanel/TopBar/PauseButton"));
    Press(Ui("PausePanel/Card/HomeButton"));
    Step(6);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
    ExpectNothingStored();
    ExpectAFreshStartOnTheNextVisit();
}

TEST_P(LimitResetTest, ARunThatNeverLeftTheLevelStartsItFromScratch) {
    // What a process killed in the middle of the level leaves stored: two finds, area 1.
    SaveSystem::SetDetectableItemCollectedState(Mode(), 0, 0, true);
    SaveSystem::SetDetectableItemCollectedState(Mode(), 0, 1, true);
    SaveSystem::SetCollectedItemsInTheLevel(Mode(), 0, 2);
    SaveSystem::SetCurrentLevelSearchAreaIndex(GetParam(), 0, 1);
    ExpectAFreshStartOnTheNextVisit();
    EXPECT_TRUE(logs.Contains(std::string(ModeTypeName(GetParam())) +
                              "1 was left unfinished; it starts from the beginning"));
    ExpectNothingStored();
}

INSTANTIATE_TEST_SUITE_P(Modes, LimitResetTest,
                         ::testing::Values(ModeType::FindObjectsLimitedTime,
                                           ModeType::FindObjectsLimitedMoves),
                         [](const auto& info) { return std::string(ModeTypeName(info.param)); });

}  // namespace
}  // namespace peekaro::testing
