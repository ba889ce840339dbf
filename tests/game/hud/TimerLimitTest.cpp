// The countdown of a timed level: its text, the count from two minutes once a second, the pause,
// the time-out with its panel, a continue with a fresh minute, and a completion in time.

#include "engine/device/Device.h"
#include "game/hud/LimitFixture.h"

namespace peekaro::testing {
namespace {

class TimerLimitTest : public LimitTest {
  protected:
    void Start(int seconds = 120) {
        StartLimited(ModeType::FindObjectsLimitedTime, seconds);
        ASSERT_TRUE(timer);
    }
    bool PanelShown() const { return views->outOfTimeLevelFailedPanel->activeSelf(); }
};

TEST_F(TimerLimitTest, TimeTextHasTwoMinuteDigitsBelowTenMinutes) {
    Start();
    const std::pair<int, const char*> cases[] = {
        {125, "02:05"},   {59, "00:59"}, {600, "10:00"},
        {6000, "100:00"}, {0, "00:00"},  {61, "01:01"},
    };
    for (const auto& [seconds, shown] : cases) {
        timer->UpdateTime(seconds);
        EXPECT_EQ(TimeText(), std::string("<color=red>Time</color> ") + shown) << seconds;
    }
}

TEST_F(TimerLimitTest, CountsDownFromTwoMinutesOnceASecond) {
    Start();
    EXPECT_TRUE(views->timerParentObj->activeInHierarchy());
    EXPECT_EQ(TimeText(), "<color=red>Time</color> 02:00");
    const int first = StepUntil([&] { return TimeText().ends_with("01:59"); }, 90);
    EXPECT_GE(first, 58);
    EXPECT_LE(first, 62);
    const int second = StepUntil([&] { return TimeText().ends_with("01:58"); }, 90);
    EXPECT_GE(second, 58);
    EXPECT_LE(second, 62);
}

TEST_F(TimerLimitTest, PauseHidesTheCountdownAndHoldsItAtTheNextSecond) {
    Start();
    SettleView();
    ASSERT_GE(StepUntil([&] { return TimeText().ends_with("01:58"); }, 90), 0);
    Wait(0.5f);
    Press(Ui("GameplayMenuPanel/TopBar/PauseButton"));
    EXPECT_FALSE(views->timerParentObj->activeInHierarchy());
    EXPECT_TRUE(logs.Contains("OnPauseButtonClick()"));
    // The second under way runs out; the next one waits for the pause to end.
    Wait(10);
    EXPECT_TRUE(TimeText().ends_with("01:58")) << TimeText();
    Press(Ui("PausePanel/Card/ResumeButton"));
    EXPECT_TRUE(views->timerParentObj->activeInHierarchy());
    EXPECT_TRUE(logs.Contains("BackToGameplay()"));
    Step();
    EXPECT_TRUE(TimeText().ends_with("01:57")) << TimeText();
    const int next = StepUntil([&] { return TimeText().ends_with("01:56"); }, 90);
    EXPECT_GE(next, 58);
    EXPECT_LE(next, 62);
}

TEST_F(TimerLimitTest, TimesOutAfterTwoMinutesWithThePanelThenContinuesForAMinute) {
    Start();
    Wait(119.5f);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(TimeText().ends_with("00:01")) << TimeText();
    Wait(1);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(TimeText().ends_with("00:00")) << TimeText();
    EXPECT_FALSE(views->timerObj->activeSelf());
    // A time-out is not a failed game: a completion arriving now would still run.
    EXPECT_FALSE(manager->isGameFail);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Firebase Instance == null"));
    // Covered by the panel, the level takes no taps.
    TapObject("a0");
    Wait(0.5f);
    EXPECT_TRUE(Find("a0")->activeSelf());

    // No video is ready: the alert says so and the panel stays.
    Press(Ui("OutOfTimePanel/Card/ContinueButton"));
    ASSERT_TRUE(ui->alertPopUpObj->activeSelf());
    EXPECT_EQ(ui->alertPopUpText->text, "Video Not Available");
    EXPECT_TRUE(PanelShown());
    Press(Ui("AlertPopUp/Card/OkButton"));
    EXPECT_FALSE(ui->alertPopUpObj->activeSelf());

    // The video's reward: a fresh minute, whatever the level's budget.
    timer->RewardedVideoAdCompleted();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(views->timerObj->activeSelf());
    EXPECT_EQ(TimeText(), "<color=red>Time</color> 01:00");
    Wait(1.05f);
    EXPECT_TRUE(TimeText().ends_with("00:59")) << TimeText();
    Wait(58.5f);
    EXPECT_FALSE(PanelShown());
    Wait(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(TimeText().ends_with("00:00")) << TimeText();
}

TEST_F(TimerLimitTest, CompletingInTimeHidesTheCountdownAndNothingFails) {
    Start();
    SettleView();
    OpenSecondArea();
    for (const char* id : {"a3", "b0", "b1", "b2"}) TapObject(id);
    // The countdown stops within a second of the last find.
    ASSERT_GE(StepUntil([&] { return !views->timerParentObj->activeSelf(); }, 62), 0);
    const std::string left = TimeText();
    ASSERT_GE(StepUntil([&] { return manager->isGameCompleted; }, 240), 0);
    Wait(130);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ui->levelCompletedPanel->activeSelf());
    EXPECT_EQ(TimeText(), left);
}

TEST_F(TimerLimitTest, TheTimeOutVibratesOnceWhenVibrationIsOn) {
    int shakes = 0;
    Device::onScreenShake.AddListener([&](float) { ++shakes; });
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        engine = std::make_unique<Engine>();
        SaveSystem::IsVibrationOn(vibration);
        Start(3);
        shakes = 0;
        Wait(3.2f);
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(shakes, vibration ? 1 : 0);
    }
    Device::onScreenShake.RemoveAllListeners();
}

TEST_F(TimerLimitTest, TheBackKeyOnTheTimeOutPanelGivesUp) {
    Start(5);
    Wait(5.2f);
    ASSERT_TRUE(PanelShown());
    PressKey(Key::Escape);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(manager->isGameFail);
    Step(6);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
}

}  // namespace
}  // namespace peekaro::testing
