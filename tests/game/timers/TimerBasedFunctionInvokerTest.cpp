// The gameplay interstitial timer: the interval from remote configuration or the store, the
// first advertisement needing both conditions, later ones either, and the notice's two texts.
#include "engine/ui/Text.h"
#include "game/ads/AdsFixture.h"
#include "game/timers/TimerBasedFunctionInvoker.h"

namespace peekaro::testing {
namespace {

// Stands in for the level with plain counters: the timer reads `collected`, `left` and `lastArea`
// through callbacks, and `ads` counts how often it asked for an advertisement.
class InterstitialTimer : public AdsTest {
  protected:
    // Builds a new scene with a hidden notice and a timer. A test may call it again; `timer` and
    // `text` then point to the latest one.
    TimerBasedFunctionInvoker* AddTimer() {
        Scene* scene = engine->scenes().CreateScene("Peekaro");
        SceneObject* panel = scene->CreateObject<RectTransform>("Notice");
        SceneObject* textObject = scene->CreateObject<RectTransform>("Text", panel->transform());
        text = textObject->AddComponent<ui::Text>();
        panel->SetActive(false);
        SceneObject* o = scene->CreateObject("Timer");
        // Kept inactive until the fields and callbacks are set, so the component does not start
        // with half of them missing.
        o->SetActive(false);
        auto* t = o->AddComponent<TimerBasedFunctionInvoker>();
        t->panelPopUpWithTimerObj = panel;
        t->contentText = text;
        t->findLevel = [this]() -> std::optional<TimedAdLevelView> {
            TimedAdLevelView v;
            v.totalItemsCollectedInSection = [this] { return collected; };
            // Writes back to the fixture, which lets a test see that the timer cleared the count
            // after an advertisement.
            v.resetItemsCollectedInSection = [this] { collected = 0; };
            v.itemsLeftToUnlockNewArea = [this] { return left; };
            v.inLastSearchArea = [this] { return lastArea; };
            return v;
        };
        t->funcToCallAfterNSeconds.AddListener([this] { ++ads; });
        o->SetActive(true);
        timer = t;
        return t;
    }
    TimerBasedFunctionInvoker* timer = nullptr;
    ui::Text* text = nullptr;
    int collected = 0;
    int left = 3;
    bool lastArea = false;
    int ads = 0;
};

// The remote value 5 is kept in intervalsInSeconds but is too short to be used: the interval stays
// at 60, and it is 60 that gets stored.
TEST_F(InterstitialTimer, ARemoteIntervalBelowTenKeepsTheIntervalAndStoresIt) {
    remote[P::InterstitialAdWithInterval] = 5;
    AddTimer();
    RunSeconds(2.1);
    EXPECT_EQ(timer->intervalsInSeconds, 5);
    EXPECT_EQ(timer->timeIntervalInSeconds, 60);
    EXPECT_EQ(Prefs::GetInt("timeIntervalInSeconds", 0), 60);
    EXPECT_EQ(timer->itemsNeeded, 7);
}

// Three timers in turn: a remote -1 falls back to the stored 30, a remote 45 without a connection
// does too, and the same 45 with a connection is used and replaces the stored value.
TEST_F(InterstitialTimer, ARemoteIntervalOfMinusOneOrNoConnectionUsesTheStoredOne) {
    Prefs::SetInt("timeIntervalInSeconds", 30);
    remote[P::InterstitialAdWithInterval] = -1;
    AddTimer();
    RunSeconds(2.1);
    EXPECT_EQ(timer->timeIntervalInSeconds, 30);

    remote[P::InterstitialAdWithInterval] = 45;
    online = false;
    AddTimer();
    RunSeconds(2.1);
    EXPECT_EQ(timer->timeIntervalInSeconds, 30);

    online = true;
    AddTimer();
    RunSeconds(2.1);
    EXPECT_EQ(timer->timeIntervalInSeconds, 45);
    EXPECT_EQ(Prefs::GetInt("timeIntervalInSeconds", 0), 45);
}

TEST_F(InterstitialTimer, TheFirstEverAdvertisementNeedsBothTheTimeAndTheObjects) {
    StartAndLoadAll();
    AddTimer();
    collected = 6;
    // Two seconds for the timer to start, then 65 to pass the 60 s interval. With 6 objects of the
    // 7 needed, time alone must not be enough.
    RunSeconds(2 + 65);
    EXPECT_TRUE(timer->firstTimeAdBool);
    EXPECT_EQ(ads, 0);
    EXPECT_GE(timer->currentTime, 60);
    collected = 7;
    // The seventh object completes the pair of conditions, and the timer notices within about a
    // second.
    RunSeconds(1.1);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(collected, 0);
    EXPECT_LE(timer->currentTime, 1);  // counting again
    EXPECT_FALSE(timer->firstTimeAdBool);
    // Stored so that later timers follow the rule for later advertisements, which the next test
    // sets up by hand.
    EXPECT_EQ(Prefs::GetInt("FirstGamePlayAd", 0), 1);
    EXPECT_EQ(plainEvents,
              (std::vector<std::string>{"peekaro_interstitial/peekaro_interstitial/start"}));
}

TEST_F(InterstitialTimer, LaterSevenObjectsInTwentySecondsMakeItDueAtOnce) {
    Prefs::SetInt("FirstGamePlayAd", 1);
    StartAndLoadAll();
    AddTimer();
    RunSeconds(2 + 20);
    EXPECT_EQ(ads, 0);
    // Only about 20 of the 60 seconds have passed, so the object count alone makes the
    // advertisement due.
    collected = 7;
    RunSeconds(1.1);
    EXPECT_EQ(ads, 1);
    EXPECT_LT(timer->currentTime, 2);
}

TEST_F(InterstitialTimer, TheNoticeNamesTheObjectsLeftForTheNextAreaOrLevel) {
    Prefs::SetInt("FirstGamePlayAd", 1);
    StartAndLoadAll();
    AddTimer();
    RunSeconds(2.1);
    left = 4;
    timer->ShowNotice();
    EXPECT_TRUE(timer->panelPopUpWithTimerObj->activeSelf());
    EXPECT_EQ(text->text, "Only 4 Items left to be found to unlock new Area.");
    // In the last search area the same count refers to the next level, so the wording changes with
    // this flag.
    lastArea = true;
    left = 2;
    timer->ShowNotice();
    EXPECT_EQ(text->text, "Only 2 Items left to be found to unlock next Level.");
}

TEST_F(InterstitialTimer, RefusalsAreLoggedAndRetriedFiveSecondsLater) {
    Prefs::SetInt("FirstGamePlayAd", 1);
    // 10 is the smallest remote interval that is not rejected as below ten, which keeps the waits
    // short.
    remote[P::InterstitialAdWithInterval] = 10;
    AddTimer();  // no ads object: nothing is ever loaded
    // Two seconds to start and 11 to pass the interval of 10, enough for the first refusal.
    RunSeconds(2 + 11);
    EXPECT_TRUE(logs.Contains("IsInterstitialLoaded = false"));
    EXPECT_EQ(ads, 0);
    const size_t refusals = logs.Count("IsInterstitialLoaded = false");
    RunSeconds(12);
    // One pass of about six seconds per refusal.
    EXPECT_EQ(logs.Count("IsInterstitialLoaded = false"), refusals + 2);

    remote[P::useGameplayInterstitial] = 0;
    // Longer than one pass of about six seconds, so the changed setting is met by at least one new
    // attempt.
    RunSeconds(7);
    EXPECT_TRUE(logs.Contains("AdsRemoteConfigManager.Instance.CanShowInterstitialAd == False"));
    online = false;
    RunSeconds(7);
    // The remote switch is still 0 here, yet the missing connection is reported as well.
    EXPECT_TRUE(logs.Contains("InterNetNotAvailable = false"));
    EXPECT_EQ(ads, 0);
}

TEST_F(InterstitialTimer, WithoutTheAnalyticsFacadeTheEventIsAWarning) {
    // Hooks left empty leave the event with no receiver. The advertisement must still be
    // requested, and the event name turns up in a warning.
    AdsAnalytics::Hooks none;
    AdsAnalytics::Install(none);
    Prefs::SetInt("FirstGamePlayAd", 1);
    StartAndLoadAll();
    AddTimer();
    collected = 9;
    // 9 objects are more than the 7 needed, so the advertisement comes about a second after the
    // start.
    RunSeconds(3.2);
    EXPECT_EQ(ads, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "peekaro_interstitial"));
}

}  // namespace
}  // namespace peekaro::testing
