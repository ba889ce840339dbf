// The screen-entry interstitials and the idle ad: its idle times, a touch during the countdown,
// "Paused", the first visit of the main menu, and level selection's interstitial then banner.
#include "engine/ui/Text.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/ScreenAdsHandler.h"

namespace peekaro::testing {
namespace {

class ScreenAds : public AdsTest {
  protected:
    // Each call makes a new scene and points label at the new countdown text, so CountdownShown
    // then follows the latest handler.
    ScreenAdsHandler* AddHandler(screenName name) {
        Scene* scene = engine->scenes().CreateScene("Screen");
        SceneObject* labelObject = scene->CreateObject<RectTransform>("Countdown");
        label = labelObject->AddComponent<ui::Text>();
        labelObject->SetActive(false);
        SceneObject* o = scene->CreateObject("Handler");
        // The object stays inactive until screenName and timerText are set; otherwise the handler
        // could start with neither in place.
        o->SetActive(false);
        auto* h = o->AddComponent<ScreenAdsHandler>();
        h->screenName = name;
        h->timerText = label;
        o->SetActive(true);
        return h;
    }
    // False as well before AddHandler has made a label.
    bool CountdownShown() const { return label && label->sceneObject()->activeSelf(); }
    // Queues one event for pointer 0. A frame has to run before a handler can see it, and a Down
    // needs a later Up to end the touch.
    void Touch(bool down) {
        Input::PushPointer(
            {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0, {500, 500}});
    }
    ui::Text* label = nullptr;
};

TEST_F(ScreenAds, WithTheDefaultIdleTimeTheCountdownStartsAfterSevenSecondsAndTheAdAtTen) {
    remote[P::dontTouchTime] = 8;  // 10 or less reads as 10
    StartAndLoadAll();
    ScreenAdsHandler* h = AddHandler(screenName::gamePlay);
    RunSeconds(0.05);
    EXPECT_EQ(h->dontTouchTime, 10);
    // The countdown takes the last 3 of the 10 idle seconds, so it begins at 7. Measuring starts
    // 0.05 s late, which the tolerance of 0.1 covers.
    const double toCountdown = SecondsUntil([this] { return CountdownShown(); }, 12);
    EXPECT_NEAR(toCountdown, 7.0, 0.1);
    EXPECT_EQ(label->text, "AD WILL PLAY IN 3 SECONDS");
    // The extra 0.02 s steps just past the change of text, and the margin carries over to the next
    // check. After both waits 2.02 s of the countdown are gone, so the ad is due in about 0.98 s,
    // within the 1.2 allowed below.
    RunSeconds(1.02);
    EXPECT_EQ(label->text, "AD WILL PLAY IN 2 SECONDS");
    RunSeconds(1.0);
    EXPECT_EQ(label->text, "AD WILL PLAY IN 1 SECONDS");
    ASSERT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 1.2));
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(logs.Contains("updatePlay"));
}

TEST_F(ScreenAds, ARemoteIdleTimeOfTwentyFiveShowsTheCountdownAtTwentyTwo) {
    remote[P::dontTouchTime] = 25;
    StartAndLoadAll();
    ScreenAdsHandler* h = AddHandler(screenName::gamePlay);
    RunSeconds(0.05);
    EXPECT_EQ(h->dontTouchTime, 25);
    // 25 idle seconds less the 3 of the countdown give 22; the ad follows when those 3 have run
    // out.
    EXPECT_NEAR(SecondsUntil([this] { return CountdownShown(); }, 30), 22.0, 0.1);
    EXPECT_NEAR(SecondsUntil([this] { return overlay().fullScreenShowing(); }, 5), 3.0, 0.1);
}

TEST_F(ScreenAds, ATouchDuringTheCountdownCancelsTheAdAndTheWaitStartsOver) {
    StartAndLoadAll();
    AddHandler(screenName::gamePlay);
    ASSERT_TRUE(RunUntil([this] { return CountdownShown(); }, 8));
    RunSeconds(1);
    Touch(true);
    RunSeconds(0.05);
    EXPECT_FALSE(CountdownShown());
    Touch(false);
    // By the end of this wait about 4 s have passed since the countdown appeared, so an
    // uncancelled ad would be showing. It also uses up 3 of the 7 seconds before the next
    // countdown, which leaves the 4.0 expected below.
    RunSeconds(3);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // The full idle time again, counted from the last frame with a touch.
    EXPECT_NEAR(SecondsUntil([this] { return CountdownShown(); }, 8), 4.0, 0.15);
}

TEST_F(ScreenAds, PausedStopsTheIdleAdEvenWhenItsCountdownHasStarted) {
    StartAndLoadAll();
    ScreenAdsHandler* h = AddHandler(screenName::gamePlay);
    ASSERT_TRUE(RunUntil([this] { return CountdownShown(); }, 8));
    // Written straight to the preferences while the countdown runs, so the handler has to notice
    // the flag by itself before the ad is due 3 s later.
    Prefs::SetInt("Paused", 1);
    RunSeconds(4);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // Longer than a whole idle wait of 10 s, so a cycle started afresh would show its ad here.
    RunSeconds(15);
    EXPECT_FALSE(overlay().fullScreenShowing());
    h->resumeTenSecAds();
    EXPECT_EQ(Prefs::GetInt("Paused", -1), 0);
    // A full idle wait of 10 s plus a margin.
    EXPECT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 11));
    overlay().CloseFullScreen();
    h->PauseGameTenSecAd();
    EXPECT_EQ(Prefs::GetInt("Paused", -1), 1);
    // No frame runs after the call, so the coroutine must be stopped by the call itself and not by
    // a later look at the flag.
    EXPECT_FALSE(h->updateCorotine.IsRunning());
}

TEST_F(ScreenAds, WithoutAnInterstitialReadyNoCountdownIsShown) {
    // Set before BuildAds so that the ads are built with no interstitials to offer.
    settings.mediation.formats[AdFormat::Interstitial].fill = 0;
    BuildAds();
    RunSeconds(3);
    AddHandler(screenName::gamePlay);
    // Well past the 7 s at which a countdown would start and the 10 s at which the ad would show.
    RunSeconds(25);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(overlay().fullScreenShowing());
}

TEST_F(ScreenAds, TheMainMenuAsksForNoInterstitialOnItsVeryFirstVisit) {
    StartAndLoadAll();
    remote[P::tenSecondsAds] = 0;
    // Both values differ from what is expected below, so the checks prove that entering the menu
    // resets them.
    Prefs::SetInt("Paused", 1);
    Time::SetTimeScale(0.5f);
    AddHandler(screenName::mainMenu);
    RunSeconds(0.2);
    EXPECT_EQ(Prefs::GetInt("Paused", -1), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // The first visit is recorded by the end of this wait. The second handler needs that record,
    // or it would count as a first visit too.
    RunSeconds(5);
    EXPECT_EQ(Prefs::GetInt("FirstTimeOpen", 0), 1);
    // The next entry asks for one.
    AddHandler(screenName::mainMenu);
    RunSeconds(0.2);
    EXPECT_TRUE(overlay().fullScreenShowing());
}

TEST_F(ScreenAds, LevelSelectionAsksForItsInterstitialThenTheBanner) {
    StartAndLoadAll();
    remote[P::tenSecondsAds] = 0;
    remote[P::levelSelectionInterstitial] = 0;
    Orvo_AdsManager::HideBanner();
    // Taken after HideBanner, so banner lines logged during start-up do not count.
    const size_t before = logs.Count("MaxBannerShowing");
    ScreenAdsHandler* h = AddHandler(screenName::modeSelection);
    RunSeconds(0.1);
    // The screen changes within the call: screenName is checked before another frame runs.
    h->NextBtnOnLevelSelection();
    EXPECT_EQ(h->screenName, screenName::levelSelection);
    // With the flag off the banner is asked for twice in a row: once instead of the ad.
    EXPECT_GE(logs.Count("MaxBannerShowing"), before + 1);
    // Going back re-enters mode selection, whose own interstitial is not switched off by the level
    // selection flag.
    h->BackBtnOnLevelSelection();
    EXPECT_EQ(h->screenName, screenName::modeSelection);
    RunSeconds(0.1);
    EXPECT_TRUE(overlay().fullScreenShowing());  // mode selection's interstitial
}

}  // namespace
}  // namespace peekaro::testing
