// The store: coin purchases with enough and too few coins, the video path when no ad is ready,
// and the count lines; the menu controller's coin caption, start sequence and back key.

#include <string>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/Store.h"
#include "game/play/PowerUpsManager.h"
#include "game/save/SaveSystem.h"

namespace peekaro::testing {
namespace {

// Drives the purchase methods of a store built by hand in a menu scene and checks their effect in
// the saved counters, the visible texts and the change event. The constructor wires panel, labels
// and notice to the component before a frame runs. Balances and counts go in through the static
// SaveSystem, a purchase is called directly, and the result is read back from the save and from
// the screen. Later tests put a MainMenuManager beside the store; there frames have to be stepped,
// because its start sequence and key handling run over time.
class StoreTest : public MenuTest {
  protected:
    StoreTest() {
        storePanel = Element("Store panel", canvas, {0, 0}, {1080, 1920})->sceneObject();
        store = menu->CreateObject("Store")->AddComponent<Store>();
        store->panelObj = storePanel;
        store->remainingMagnifierTxt = Label("Magnifiers", storePanel->transform());
        store->remainingCompassTxt = Label("Compasses", storePanel->transform());
        store->remainingHourGlassTxt = Label("Hourglasses", storePanel->transform());
        notice = Element("No video", canvas, {0, 0}, {600, 300})->sceneObject();
        // Hidden from the start, so finding it active later proves that the store raised it.
        notice->SetActive(false);
        store->noVideoAvailObj = notice;
        // Counts the change events: a completed purchase must raise exactly one, a refused one
        // none.
        store->onCoinsChanged.AddListener([this] { ++coinEvents; });
    }
    ui::Text* Line(PowerUpType p) {
        switch (p) {
            case PowerUpType::Magnifier:
                return store->remainingMagnifierTxt.get();
            case PowerUpType::Compass:
                return store->remainingCompassTxt.get();
            case PowerUpType::HourGlass:
                return store->remainingHourGlassTxt.get();
        }
        // Reached only by a value the switch has no case for.
        return nullptr;
    }

    SceneObject* storePanel = nullptr;
    SceneObject* notice = nullptr;
    Store* store = nullptr;
    int coinEvents = 0;
};

// The cases share one fixture, so balance, counter, text and event count are all set again before
// each purchase. The first case leaves 0 coins, yet the second starts from its own 249.
TEST_F(StoreTest, CoinPurchasesNeedTheWholePrice) {
    struct Case {
        const char* what;
        PowerUpType powerUp;
        int balance, price;
        bool bought;
    };
    const Case cases[] = {
        {"exactly the price", PowerUpType::Magnifier, 250, 250, true},
        {"one below", PowerUpType::Magnifier, 249, 250, false},
        {"more than enough", PowerUpType::Compass, 1000, 300, true},
        {"nothing", PowerUpType::HourGlass, 0, 150, false},
        {"free", PowerUpType::HourGlass, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveSystem::TotalCoins(c.balance);
        SaveSystem::SetPowerUpCounter(c.powerUp, 2);
        // A marker in place of a count: if a refused purchase rewrote the line, even with the
        // right number, the marker would be gone and the check would fail.
        Line(c.powerUp)->SetText("untouched");
        coinEvents = 0;
        switch (c.powerUp) {
            case PowerUpType::Magnifier:
                store->BuyMagnifierWithCoins(c.price);
                break;
            case PowerUpType::Compass:
                store->BuyCompassWithCoins(c.price);
                break;
            case PowerUpType::HourGlass:
                store->BuyHourGlassWithCoins(c.price);
                break;
        }
        // 1000 coins at a price of 300 leave 700; 249 at a price of 250 stay 249, as a refusal
        // takes no part payment.
        EXPECT_EQ(SaveSystem::TotalCoins(), c.bought ? c.balance - c.price : c.balance);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(c.powerUp, 0), c.bought ? 3 : 2);
        EXPECT_EQ(Line(c.powerUp)->text, c.bought ? "Remaining: 3" : "untouched");
        EXPECT_EQ(coinEvents, c.bought ? 1 : 0);
        EXPECT_FALSE(notice->activeSelf()) << "no message either way";
    }
}

// A fresh install: the store and a level agree on the free power-ups, and a purchase adds one.
TEST_F(StoreTest, AFreshInstallKeepsItsFreePowerUpsThroughAPurchase) {
    // Taken from the constant, so the expected texts still hold when the starting count is
    // changed.
    const int free = SaveSystem::StartingPowerUpCount;
    const std::string freeLine = "Remaining: " + std::to_string(free);
    store->Open();
    EXPECT_EQ(store->remainingMagnifierTxt->text, freeLine);
    EXPECT_EQ(store->remainingCompassTxt->text, freeLine);
    EXPECT_EQ(store->remainingHourGlassTxt->text, freeLine);

    SaveSystem::TotalCoins(300);
    store->BuyCompassWithCoins(200);
    // Adding to a counter that was not stored yet must begin at the free amount; beginning at zero
    // would lose the free power-ups with the first purchase.
    EXPECT_EQ(store->remainingCompassTxt->text, "Remaining: " + std::to_string(free + 1));

    // What a level then shows, through the gameplay scene's power-up manager.
    Scene* gameplay = engine->scenes().CreateScene("Peekaro");
    // This manager lives in another scene and is handed nothing by the store, so the two can agree
    // only through the saved counters.
    auto* powerUps = gameplay->CreateObject("PowerUps")->AddComponent<PowerUpsManager>();
    EXPECT_EQ(powerUps->GetPowerUpCounter(PowerUpType::Compass), free + 1);
    EXPECT_EQ(powerUps->GetPowerUpCounter(PowerUpType::Magnifier), free);
    // A reward given from the menu adds to the free ones as well.
    SaveSystem::IncrementInPowerUpCounter(PowerUpType::HourGlass, 2);
    EXPECT_EQ(powerUps->GetPowerUpCounter(PowerUpType::HourGlass), free + 2);
}

TEST_F(StoreTest, OnlyTheBoughtPowerUpChanges) {
    SaveSystem::TotalCoins(500);
    store->BuyCompassWithCoins(200);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0),
              SaveSystem::StartingPowerUpCount + 1);
    // Stricter than comparing counts: a missing key reads as the starting count, so a needless
    // write of that same number would go unnoticed without this.
    EXPECT_FALSE(Prefs::HasKey("Magnifier"));
    EXPECT_FALSE(Prefs::HasKey("HourGlass"));
}

TEST_F(StoreTest, VideoWithoutAnAdReadyShowsTheNoticeAndGrantsNothing) {
    SaveSystem::TotalCoins(40);
    log::Capture logs;
    store->BuyMagnifierWithAds();
    EXPECT_TRUE(notice->activeSelf());
    // Hidden again so that the next check speaks for the compass call and not for the notice the
    // magnifier left up.
    notice->SetActive(false);
    store->BuyCompassWithAds();
    EXPECT_TRUE(notice->activeSelf());
    store->BuyHourGlassWithAds();
    // About a second of frames, so that a reward arriving late would still be caught by the checks
    // below.
    Step(60);
    EXPECT_FALSE(logs.Contains("OnRewardedVideoAdComplete"));
    for (const char* key : {"Magnifier", "Compass", "HourGlass"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(SaveSystem::TotalCoins(), 40);
}

TEST_F(StoreTest, OpenShowsTheCountsStoredSinceAndInitializeCloses) {
    Step();
    // No frame is stepped before the next check, so Initialize has to close the panel in its first
    // stretch, before it waits for anything.
    menu->CreateObject("Runner")->AddComponent<Starter>()->StartRoutine(store->Initialize());
    EXPECT_FALSE(storePanel->activeSelf());
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, 4);  // a daily reward, say
    SaveSystem::SetPowerUpCounter(PowerUpType::HourGlass, 12);
    // Two counts changed after Initialize, so Open has to read them afresh; labels filled only at
    // the start would miss the 4 and the 12.
    store->Open();
    EXPECT_TRUE(storePanel->activeSelf());
    EXPECT_EQ(store->remainingMagnifierTxt->text,
              "Remaining: " + std::to_string(SaveSystem::StartingPowerUpCount));
    EXPECT_EQ(store->remainingCompassTxt->text, "Remaining: 4");
    EXPECT_EQ(store->remainingHourGlassTxt->text, "Remaining: 12");
    store->Close();
    EXPECT_FALSE(storePanel->activeSelf());
}

TEST_F(StoreTest, CoinCaptionHasALeadingZeroUpToNine) {
    const std::pair<int, const char*> cases[] = {{0, "00"},  {5, "05"},    {9, "09"},
                                                 {10, "10"}, {250, "250"}, {5000, "5000"}};
    // The caption comes from a static function, so no manager is needed. 9 is padded to 09, 10
    // stays as it is, and longer numbers are not cut.
    for (auto [balance, caption] : cases)
        EXPECT_EQ(MainMenuManager::CoinsCaption(balance), caption);
}

TEST_F(StoreTest, MenuStartsBehindTheLoadingScreenThenShowsCoinsAndTheLevelList) {
    SceneObject* listPanel = Element("Level list", canvas, {0, 0}, {1080, 1920})->sceneObject();
    auto* list = menu->CreateObject("Level selection")->AddComponent<LevelSelection>();
    list->panelObj = listPanel;
    list->levelContentTrans = listPanel->transform();
    SaveSystem::TotalCoins(7);
    AudioListener::pause = true;  // as the loader left it
    auto* manager = menu->CreateObject("Main menu")->AddComponent<MainMenuManager>();
    manager->levelSelectionScript = list;
    manager->storeScript = store;
    manager->coinsTxt = Label("Coins", canvas);
    // Checked before any frame is stepped: the instance must be set as soon as the component is
    // added.
    EXPECT_EQ(MainMenuManager::Instance.get(), manager);

    // At 60 frames a second these three make 0.05 s; the four below bring the total to about 0.12
    // s, just past the wait.
    Step(3);  // within the first 0.1 s
    EXPECT_FALSE(loadingPanel->activeSelf());
    Step(4);
    EXPECT_TRUE(loadingPanel->activeSelf()) << "shown while the panels start";
    EXPECT_FALSE(manager->isStarted());
    // Ten frames at most, so a start that hangs fails the assertion below instead of looping for
    // ever.
    for (int i = 0; i < 10 && !manager->isStarted(); ++i) Step();
    ASSERT_TRUE(manager->isStarted());
    EXPECT_FALSE(loadingPanel->activeSelf());
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(manager->coinsTxt->text, "07");
    EXPECT_TRUE(listPanel->activeSelf()) << "the level list is the first panel";
    EXPECT_FALSE(storePanel->activeSelf());

    // A purchase puts the new balance on screen.
    SaveSystem::TotalCoins(300);
    store->BuyMagnifierWithCoins(100);
    // 300 less 100, with no frame stepped in between: the caption has to follow the purchase
    // itself, not a later update.
    EXPECT_EQ(manager->coinsTxt->text, "200");
    manager->IncrementCoins();
    EXPECT_EQ(manager->coinsTxt->text, "5200");
}

TEST_F(StoreTest, EscapePressesTheBackControlOfTheTopmostOpenPanel) {
    auto* manager = menu->CreateObject("Main menu")->AddComponent<MainMenuManager>();
    manager->storeScript = store;
    SceneObject* noticeClose =
        Element("Notice close", notice->transform(), {0, 0}, {100, 100})->sceneObject();
    auto* noticeBack = noticeClose->AddComponent<ui::Button>();
    noticeBack->onClick.AddListener([this] { notice->SetActive(false); });
    SceneObject* storeClose =
        Element("Store close", storePanel->transform(), {0, 0}, {100, 100})->sceneObject();
    auto* storeBack = storeClose->AddComponent<ui::Button>();
    storeBack->onClick.AddListener([manager] { manager->CloseStorePanel(); });
    // The order is the priority. The notice stands before the store panel, so with both open one
    // press closes the notice alone.
    manager->backButtons = {noticeBack, storeBack};
    Step();
    notice->SetActive(true);
    Input::PushKey(Key::Escape);
    // The key takes effect during a frame. The three frames of this test stay within the first 0.1
    // s of the menu, before the start sequence could close the store panel by itself.
    Step();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(storePanel->activeSelf());
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(storePanel->activeSelf());
    EXPECT_FALSE(manager->PressBack()) << "nothing left to close";
}

TEST_F(StoreTest, SpeedUpWithoutAVideoOnlyLogsAndUpdateOpensTheStorePage) {
    auto* manager = menu->CreateObject("Main menu")->AddComponent<MainMenuManager>();
    log::Capture logs;
    manager->ShowRewardedVideoToSpeedUp();
    EXPECT_TRUE(logs.Contains("no video available"));

    SceneObject* prompt = Element("Update prompt", canvas, {0, 0}, {600, 400})->sceneObject();
    manager->updatePanel = prompt;
    prompt->SetActive(true);
    // Recording keeps the test from opening a real page. The record is static, so it is emptied as
    // well, or an earlier open would spoil the count of one.
    Device::SetUrlOpenMode(UrlOpenMode::Record);
    Device::ClearRecordedOpens();
    manager->UpdateNow();
    EXPECT_FALSE(prompt->activeSelf());
    ASSERT_EQ(Device::recordedOpens().size(), 1u);
    EXPECT_EQ(Device::recordedOpens()[0].url,
              "https://play.google.com/store/apps/details?id=com.peekaro.game");
}

}  // namespace
}  // namespace peekaro::testing
