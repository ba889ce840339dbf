// The screen frame: level name, pause panel and its events, the new-area panel's two buttons,
// the home button, and the back key over whichever panel is on top.

#include "engine/storage/Prefs.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

class PanelsTest : public HudTest {
  protected:
    void Start() {
        nlohmann::json level = SmallLevelJson();
        SetKinds(level, 4);
        StartLevel(level);
    }
    // Finds three of area 0's four objects, which unlocks area 1.
    void UnlockSecondArea() {
        for (const char* id : {"a0", "a1", "a2"}) Tap(ScreenOf(id));
        Wait(2.2f);
        ASSERT_EQ(level->currentSearchAreaIndex, 1);
    }
};

TEST_F(PanelsTest, BottomBarShowsTheStoredLevelNameOrRuralIsland) {
    Start();
    EXPECT_EQ(ui->levelNameOnBottomBar->text, "Rural Island");
    engine = std::make_unique<Engine>();
    Prefs::SetString("LevelName", "Sunny Farm");
    Start();
    EXPECT_EQ(ui->levelNameOnBottomBar->text, "Sunny Farm");
}

TEST_F(PanelsTest, PauseAndBackToPlayRaiseTheirEvents) {
    Start();
    int paused = 0, resumed = 0;
    ui->onPauseButtonClickEvent.AddListener([&] { ++paused; });
    ui->onPausePanelBackButtonClickEvent.AddListener([&] { ++resumed; });
    Press(Ui("GameplayMenuPanel/TopBar/PauseButton"));
    EXPECT_TRUE(manager->isGamePause);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_EQ(paused, 1);
    // The panel covers the level: a tap on an object does not find it.
    Tap(ScreenOf("a1"));
    EXPECT_TRUE(Find("a1")->activeSelf());
    Press(Ui("PausePanel/Card/ResumeButton"));
    EXPECT_FALSE(manager->isGamePause);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(resumed, 1);
}

TEST_F(PanelsTest, HomeKeepsTheFoundObjectsForTheNextVisit) {
    Start();
    Tap(ScreenOf("a1"));
    Wait(2.1f);
    Press(Ui("GameplayMenuPanel/TopBar/PauseButton"));
    Press(Ui("PausePanel/Card/HomeButton"));
    Step(6);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
    // a1 is the second object of the level's list.
    EXPECT_TRUE(SaveSystem::GetDetectableItemCollectedState(0, 0, 1));
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, 0), 0);
}

TEST_F(PanelsTest, NewAreaPanelPlayFliesToTheAreaAndNoThanksHidesItsEffect) {
    Start();
    UnlockSecondArea();
    ASSERT_TRUE(ui->unlockNewAreaPanel->activeSelf());
    // The new area's kinds are in the list whichever button is pressed.
    EXPECT_EQ(ui->scrollViewItemsList.size(), 4u);
    const Vec3 before = camera->transform()->position();
    Press(Ui("UnlockNewAreaPanel/Card/PlayButton"));
    EXPECT_FALSE(ui->unlockNewAreaPanel->activeSelf());
    Wait(1.2f);
    EXPECT_GT(camera->transform()->position().x, before.x + 5);
    EXPECT_TRUE(Find("unlock1")->activeSelf());

    engine = std::make_unique<Engine>();
    for (int k = 0; k < 8; ++k) SaveSystem::ResetDetectableItemCollectedState(0, 0, k);
    SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, 0);
    Start();
    UnlockSecondArea();
    const Vec3 stay = camera->transform()->position();
    Press(Ui("UnlockNewAreaPanel/Card/NoThanksButton"));
    EXPECT_FALSE(ui->unlockNewAreaPanel->activeSelf());
    EXPECT_FALSE(Find("unlock1")->activeSelf());
    Wait(1.2f);
    EXPECT_EQ(camera->transform()->position().x, stay.x);
    EXPECT_EQ(ui->scrollViewItemsList.size(), 4u);
}

TEST_F(PanelsTest, BackKeyPressesPauseThenTheTopPanelsBackControl) {
    Start();
    PressKey(Key::Escape);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_TRUE(manager->isGamePause);
    PressKey(Key::Escape);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_FALSE(manager->isGamePause);

    // Two panels up: the alert over the magnifier offer. Each press closes the top one only.
    powerUps->SetPowerUpCounter(PowerUpType::Magnifier, 0);
    Press(Ui("GameplayMenuPanel/MagnifierButton"));
    Press(Ui("MagnifierRewardedAdPanel/Card/WatchButton"));
    ASSERT_TRUE(ui->alertPopUpObj->activeSelf());
    PressKey(Key::Escape);
    EXPECT_FALSE(ui->alertPopUpObj->activeSelf());
    EXPECT_TRUE(ui->magnifierRewardedAdPanel->activeSelf());
    PressKey(Key::Back);
    EXPECT_FALSE(ui->magnifierRewardedAdPanel->activeSelf());
    EXPECT_FALSE(ui->pausePanel->activeSelf());

    // The new-area panel's back control is its no-thanks button.
    UnlockSecondArea();
    ASSERT_TRUE(ui->unlockNewAreaPanel->activeSelf());
    PressKey(Key::Escape);
    EXPECT_FALSE(ui->unlockNewAreaPanel->activeSelf());
    EXPECT_FALSE(Find("unlock1")->activeSelf());
    EXPECT_FALSE(ui->pausePanel->activeSelf());
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(PanelsTest, StoreOpensFromTheTopBarSellsAndClosesWithTheBackKey) {
    Start();
    SaveSystem::TotalCoins(500);
    Press(Ui("GameplayMenuPanel/TopBar/StoreButton"));
    ASSERT_TRUE(Ui("StorePanel")->activeSelf());
    EXPECT_EQ(ui->store->remainingMagnifierTxt->text, "Remaining: 5");
    Press(Ui("StorePanel/Card/MagnifierRow/BuyWithCoins"));
    EXPECT_EQ(SaveSystem::TotalCoins(), 200);
    EXPECT_EQ(ui->store->remainingMagnifierTxt->text, "Remaining: 6");
    Step();
    EXPECT_EQ(ui->coinsValue->text, "200");
    // The alert of a missing video would be on top; here the store is, and the key closes it.
    PressKey(Key::Escape);
    EXPECT_FALSE(Ui("StorePanel")->activeSelf());
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(ui->searchPowerCountertxt->text, "6");
}

}  // namespace
}  // namespace peekaro::testing
