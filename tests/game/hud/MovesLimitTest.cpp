// The tap budget of a limited-moves level: what uses a move, the last move, a continue with ten
// more, and a last move that finds the last object.

#include "game/hud/LimitFixture.h"
#include "game/screens/Autoplay.h"

namespace peekaro::testing {
namespace {

class MovesLimitTest : public LimitTest {
  protected:
    // Call this first in every test. A failed ASSERT here leaves only this helper, so the test
    // body would carry on with `moves` unset.
    void Start(int budget = 60) {
        StartLimited(ModeType::FindObjectsLimitedMoves, budget);
        ASSERT_TRUE(moves);
    }
    bool PanelShown() const { return views->outOfMovesLevelFailedPanel->activeSelf(); }
    // The total is read from the component under test, so a match proves the moves left but not
    // the budget. The literal 60/60 in the first test is what pins the budget.
    std::string Shown(int left) const {
        return "<color=red>Moves </color> " + std::to_string(left) + "/" +
               std::to_string(moves->totalMoves);
    }
    void UseMovesOnTheBush(int count) {
        for (int i = 0; i < count; ++i) TapObject("bush");
    }
};

TEST_F(MovesLimitTest, StartsWithTheWholeBudgetShown) {
    Start();
    EXPECT_EQ(MovesText(), "<color=red>Moves </color> 60/60");
    EXPECT_TRUE(views->movesParentObj->activeInHierarchy());
    EXPECT_FALSE(views->timerParentObj->activeInHierarchy());
}

TEST_F(MovesLimitTest, AMissACoinAndAFindUseAMoveEmptyBackgroundDoesNot) {
    Start();
    SettleView();
    struct Case {
        const char* what;
        std::function<void()> tap;
        int left;
    };
    // The cases share one level and run in this order, so `left` is the count after all taps so
    // far: 60 becomes 59, 58 and 57, then stays at 57 for the two taps that cost nothing. Moving
    // or adding a case shifts the numbers after it.
    const Case cases[] = {
        {"a miss", [&] { TapObject("bush"); }, 59},
        {"a coin", [&] { TapObject("c0"); }, 58},
        {"a find", [&] { TapObject("a0"); }, 57},
        {"empty background", [&] { TapBackground(); }, 57},
        // The cover of the locked area is on an ignored layer.
        {"a locked area", [&] { TapObject("b1"); }, 57},
    };
    for (const Case& c : cases) {
        c.tap();
        EXPECT_EQ(moves->movesLeft, c.left) << c.what;
        EXPECT_EQ(MovesText(), Shown(c.left)) << c.what;
    }
    EXPECT_FALSE(Find("a0")->activeSelf());
}

TEST_F(MovesLimitTest, TheLastMoveFailsEvenOnAFindAndTheObjectStillFliesIn) {
    Start(3);
    SettleView();
    // Two misses leave 3 - 2 = 1 move, so the tap on a1 is both a find and the last move.
    UseMovesOnTheBush(2);
    EXPECT_FALSE(PanelShown());
    TapObject("a1");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(MovesText(), Shown(0));
    EXPECT_FALSE(views->movesObj->activeSelf());
    EXPECT_TRUE(manager->isGameFail);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Firebase Instance == null"));
    // The wait runs past the failure on purpose: the object must still be collected and counted
    // while the failed panel stays up.
    Wait(2.5f);
    EXPECT_FALSE(Find("a1")->activeSelf());
    EXPECT_EQ(ui->totalItemsCollected, 1);
    EXPECT_TRUE(PanelShown());
}

TEST_F(MovesLimitTest, ContinueGivesTenMoreMovesAndTheNextTapUsesOne) {
    Start(2);
    SettleView();
    UseMovesOnTheBush(2);
    ASSERT_TRUE(PanelShown());
    Press(Ui("OutOfMovesPanel/Card/ContinueButton"));
    EXPECT_TRUE(ui->alertPopUpObj->activeSelf());
    EXPECT_EQ(ui->alertPopUpText->text, "Video Not Available");
    Press(Ui("AlertPopUp/Card/OkButton"));
    EXPECT_TRUE(PanelShown());

    // The button above ends in the alert because no video is available, so the reward is raised
    // directly here.
    moves->RewardedVideoAdCompleted();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(views->movesObj->activeSelf());
    EXPECT_FALSE(manager->isGameFail);
    // Only the 10 is fixed. The total comes from `totalMoves` at this moment, so the check holds
    // whether or not a continue changes it.
    EXPECT_EQ(MovesText(), Shown(10));
    TapObject("bush");
    EXPECT_EQ(MovesText(), Shown(9));
    // One of the ten moves is gone, and nine more misses bring the count to 10 - 1 - 9 = 0, which
    // must fail the level a second time.
    UseMovesOnTheBush(9);
    EXPECT_TRUE(PanelShown());
}

TEST_F(MovesLimitTest, ALastMoveThatFindsTheLastObjectWinsTheLevel) {
    // Opening the second area takes three moves and the loop three more, so 7 - 3 - 3 = 1 is left
    // for b2, the last object.
    Start(7);
    SettleView();
    OpenSecondArea();
    for (const char* id : {"a3", "b0", "b1"}) TapObject(id);
    Wait(2.5f);
    ASSERT_EQ(moves->movesLeft, 1);
    TapObject("b2");
    // Two frames are enough for a wrong failure to show before the longer wait for the completed
    // panel.
    Step(2);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(manager->isGameFail);
    ASSERT_GE(StepUntil([&] { return ui->levelCompletedPanel->activeSelf(); }, 600), 0);
    // The fallback is 0, so reading 1 proves that the step to the next level was really stored.
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::FindObjectsLimitedMoves, 0), 1);
}

TEST_F(MovesLimitTest, PauseHidesTheMovesCounterUntilPlayGoesOn) {
    Start();
    SettleView();
    Press(Ui("GameplayMenuPanel/TopBar/PauseButton"));
    EXPECT_FALSE(views->movesParentObj->activeInHierarchy());
    Press(Ui("PausePanel/Card/ResumeButton"));
    EXPECT_TRUE(views->movesParentObj->activeInHierarchy());
    EXPECT_EQ(MovesText(), Shown(60));
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(MovesLimitTest, AutoplayTapsEachObjectOnceAndFailsWhenTheMovesRunOut) {
    for (int budget : {7, 3}) {
        SCOPED_TRACE(budget);
        // Each budget gets its own engine, so the driver has to be created again after it; a
        // pointer from the previous pass would be dangling.
        engine = std::make_unique<Engine>();
        Start(budget);
        auto* driver = engine->scenes()
                           .persistentScene()
                           .CreateObject("Autoplay")
                           ->AddComponent<AutoplayDriver>();
        driver->level = {ModeType::FindObjectsLimitedMoves, 0};
        driver->levelName = "FindObjectsLimitedMoves1";
        ASSERT_GE(StepUntil([&] { return driver->finished(); }, 60 * 60), 0);
        if (budget == 7) {
            // Seven objects, seven taps, none to spare.
            EXPECT_TRUE(driver->succeeded()) << driver->failure();
            EXPECT_EQ(driver->outcome().movesLeft, 0);
            EXPECT_NE(driver->summary().find(", moves left 0/7"), std::string::npos)
                << driver->summary();
        } else {
            // Three moves give three finds. The message counts them against four, not against the
            // level's seven objects.
            EXPECT_EQ(driver->failure(),
                      "the moves ran out before the level was completed (found 3/4)");
        }
    }
}

}  // namespace
}  // namespace peekaro::testing
