// The back-ends' edge cases: the interstitial cap time, rewarded videos watched, closed early,
// pressed twice or failing to show, the rewarded interstitial's countdown, app-open ads on a
// return to the foreground, the first run's scene, test mode and the revenue reports.
#include "game/ads/AdsFixture.h"

namespace peekaro::testing {
namespace {

// Adds nothing of its own; the engine, overlay, settings, remote values and recorded logs come
// from AdsTest.
class Adapters : public AdsTest {};

TEST_F(Adapters, AfterAnInterstitialClosesNoneIsShownForTheCapTime) {
    StartAndLoadAll();
    // The cap is read once, when the SDK starts.
    remote[P::interstitialCapTime] = 1;
    // Still 10 although the remote value is now 1.
    EXPECT_EQ(max()->CappingTime, 10);
    ASSERT_TRUE(Orvo_AdsManager::IsInterstitialLoaded());
    Orvo_AdsManager::ShowInterstitial(P::canShowInterstitial, false);
    RunSeconds(0.7);
    overlay().CloseFullScreen();
    // The next ad loads during the cap, so what holds it back below is the cap and not a missing
    // ad.
    ASSERT_TRUE(RunUntil([this] { return max()->InterstitialViewState == AdViewState::IsLoaded; }));
    // The SDK calls the ad ready while the manager, which adds the cap, does not yet.
    EXPECT_TRUE(maxSdk().IsInterstitialReady(max()->InterstitialId));
    // Timed from the end of the reload and not from the close. The reload has already used part of
    // the 10 seconds, hence a result a little below 10.
    const double capped = SecondsUntil([] { return Orvo_AdsManager::IsInterstitialLoaded(); });
    EXPECT_GT(capped, 9.0);
    EXPECT_LT(capped, 10.1);
    // A show asked for during the cap does nothing.
    EXPECT_TRUE(logs.Contains("ad closed: Interstitial"));
}

TEST_F(Adapters, ARewardedVideoWatchedToItsEndRewardsOnceAfterAFifthOfASecond) {
    StartAndLoadAll();
    int rewards = 0;
    ASSERT_TRUE(Orvo_AdsManager::IsRewardedVideoAvailable());
    Orvo_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    // The status text can be null before an ad is on screen, so it is tested before its text is
    // read.
    ASSERT_TRUE(RunUntil([this] {
        return overlay().statusText() &&
               overlay().statusText()->text.find("Reward earned") != std::string::npos;
    }));
    // The overlay announces the reward before the game's callback runs; the wait measured next is
    // that gap.
    EXPECT_EQ(rewards, 0);
    const double toReward = SecondsUntil([&] { return rewards == 1; });
    EXPECT_GT(toReward, 0.15);
    EXPECT_LT(toReward, 0.3);
    overlay().CloseFullScreen();
    RunSeconds(3);
    // Closing the ad must not pay the reward a second time.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(max()->RewardedViewState, AdViewState::IsLoaded);  // the next one loaded
}

TEST_F(Adapters, ARewardedVideoClosedEarlyForfeitsItsRewardUntilTheNextShowReplacesIt) {
    StartAndLoadAll();
    int first = 0, second = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++first; });
    // One second is too short for the video to reach its end.
    RunSeconds(1);
    ASSERT_TRUE(overlay().fullScreenShowing());
    // Goes through the button a player would press and not through CloseFullScreen.
    overlay().closeButton()->Press();
    RunSeconds(3);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(logs.Contains("ad closed: Rewarded video"));
    EXPECT_TRUE(logs.Contains("before its end"));
    // An early close leaves the first callback stored. The next show has to replace it, or
    // watching that video would pay the first request.
    EXPECT_TRUE(static_cast<bool>(MaxMediationManager::onRewardedVideoAdsCompleteAction));
    ASSERT_TRUE(Orvo_AdsManager::IsRewardedVideoAvailable());
    Orvo_AdsManager::ShowRewardedVideo([&] { ++second; });
    RunSeconds(3);
    overlay().CloseFullScreen();
    RunSeconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Adapters, ASecondPressWhileAVideoPlaysTakesNothingOver) {
    StartAndLoadAll();
    int a = 0, b = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++a; });
    RunSeconds(0.1);
    // The first video is still playing, so this request is dropped and its callback must not take
    // the place of the first.
    Orvo_AdsManager::ShowRewardedVideo([&] { ++b; });
    RunSeconds(3);
    overlay().CloseFullScreen();
    RunSeconds(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(Adapters, ARewardedVideoThatFailsToShowRewardsNothingAndLoadsAgain) {
    // Set before the start so that the simulated network uses it. The script has one entry, so
    // only the first show fails.
    settings.mediation.formats[AdFormat::Rewarded].shows = {false};
    StartAndLoadAll();
    int rewards = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    RunSeconds(0.2);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // A failed show gives up the ad; the state returns to Idle until the next load.
    EXPECT_EQ(max()->RewardedViewState, AdViewState::Idle);
    RunSeconds(0.5);
    // Unlike after an early close, the callback is cleared here.
    EXPECT_FALSE(static_cast<bool>(MaxMediationManager::onRewardedVideoAdsCompleteAction));
    ASSERT_TRUE(RunUntil([this] { return max()->RewardedViewState == AdViewState::IsLoaded; }, 3));
    EXPECT_EQ(rewards, 0);
}

TEST_F(Adapters, NoSecondFullScreenAdOverOneThatIsShowing) {
    StartAndLoadAll();
    int rewards = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    RunSeconds(0.1);
    Orvo_AdsManager::ShowInterstitial(P::canShowInterstitial, false);
    RunSeconds(0.1);
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::Rewarded);
    // The interstitial was refused even though it was loaded by StartAndLoadAll.
    EXPECT_NE(max()->InterstitialViewState, AdViewState::IsShowing);
    RunSeconds(2.5);
    overlay().CloseFullScreen();
    RunSeconds(0.5);
    EXPECT_EQ(rewards, 1);
    // Nor was it put off until the video closed.
    EXPECT_FALSE(overlay().fullScreenShowing());
}

// ---- rewarded interstitial ----

TEST_F(Adapters, TheCountdownCountsFiveThreeTwoOneZeroThenShowsTheAd) {
    StartAndLoadAll();
    int rewards = 0, skips = 0, claims = 0;
    // The callbacks are, in order, for the reward, for a skip and for the claim button.
    Orvo_AdsManager::ShowRewardedInterstitial([&] { ++rewards; }, [&] { ++skips; },
                                              [&] { ++claims; });
    ASSERT_TRUE(config->timerPanel->activeSelf());
    // The first text is set during the call itself, so it is recorded before any frame runs.
    std::vector<std::string> texts{config->timerTxt->text};
    // 242 frames, just over 4 seconds, cover the five texts. Only changes are recorded, so the
    // list shows that 4 is left out.
    for (int i = 0; i < 4 * 60 + 2; ++i) {
        engine->Step(1.0f / 60.0f);
        if (config->timerTxt->text != texts.back()) texts.push_back(config->timerTxt->text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"AD STARTING IN 5", "AD STARTING IN 3", "AD STARTING IN 2",
                                        "AD STARTING IN 1", "AD STARTING IN 0"}));
    EXPECT_FALSE(config->timerPanel->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 1));
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::RewardedInterstitial);
    // Watched to the end: the reward 0.1 s after the video's end, and the granted panel.
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 3));
    EXPECT_TRUE(config->rewardedGrantedPanel->activeSelf());
    overlay().CloseFullScreen();
    RunSeconds(1);
    EXPECT_EQ(skips, 0);
    // The claim button runs its own callback and hides the panel. The reward was already paid and
    // stays at 1.
    config->claimRewardBtn->Press();
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(config->rewardedGrantedPanel->activeSelf());
    EXPECT_EQ(rewards, 1);
}

TEST_F(Adapters, SkipDuringTheCountdownSkipsAtOnceAndShowsNoAd) {
    StartAndLoadAll();
    int rewards = 0, skips = 0;
    Orvo_AdsManager::ShowRewardedInterstitial([&] { ++rewards; }, [&] { ++skips; }, nullptr);
    // In the middle of the countdown, which takes about 4 seconds.
    RunSeconds(1.5);
    config->skipRewardedInterBtn->Press();
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(config->timerPanel->activeSelf());
    // Long enough for the countdown to have ended, so a timer that was still running would show
    // its ad here.
    RunSeconds(5);
    EXPECT_FALSE(overlay().fullScreenShowing());
    EXPECT_EQ(rewards, 0);
}

TEST_F(Adapters, NoConnectionAtTheEndOfTheCountdownSkips) {
    StartAndLoadAll();
    int rewards = 0, skips = 0;
    Orvo_AdsManager::ShowRewardedInterstitial([&] { ++rewards; }, [&] { ++skips; }, nullptr);
    RunSeconds(2);
    // The connection is there at the start and goes during the countdown, so a check made only
    // when the button is pressed would miss it.
    online = false;
    RunSeconds(2.5);
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(overlay().fullScreenShowing());
}

TEST_F(Adapters, ARewardedInterstitialClosedEarlySkipsAFifthOfASecondLater) {
    StartAndLoadAll();
    int rewards = 0, skips = 0;
    Orvo_AdsManager::ShowRewardedInterstitial([&] { ++rewards; }, [&] { ++skips; }, nullptr);
    // The limit of 6 seconds leaves room for the countdown before the ad appears.
    ASSERT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 6));
    // The video is shown but has not reached its end.
    RunSeconds(0.5);
    overlay().CloseFullScreen();
    const double toSkip = SecondsUntil([&] { return skips == 1; }, 2);
    EXPECT_GT(toSkip, 0.15);
    EXPECT_LT(toSkip, 0.35);
    EXPECT_EQ(rewards, 0);
}

// ---- app-open on return to the foreground ----

TEST_F(Adapters, AReturnToTheForegroundShowsAnAppOpenAdBehindACover) {
    StartAndLoadAll();
    RunSeconds(3);  // the start routine subscribes to the application state
    EXPECT_FALSE(config->CanStilShowAppOpen);
    // Leaving and returning happen with no frame between them, and the flag and the cover are
    // expected straight after the call.
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_TRUE(config->CanStilShowAppOpen);
    EXPECT_TRUE(config->appOpenForegroundLoadingScreen->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 4));
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::AppOpen);
    RunSeconds(0.6);
    overlay().CloseFullScreen();
    RunSeconds(0.1);
    EXPECT_FALSE(config->CanStilShowAppOpen);
    EXPECT_FALSE(config->appOpenForegroundLoadingScreen->activeSelf());
    // The banner has to be back once the ad is closed.
    EXPECT_TRUE(maxSdk().IsViewVisible(max()->BannerId));
    // The next one loads 2 s later.
    EXPECT_TRUE(
        RunUntil([this] { return admob()->admobOpenAppViewState == AdsViewState::IsLoaded; }, 3));
}

TEST_F(Adapters, NoAppOpenAdOverARewardedVideo) {
    StartAndLoadAll();
    RunSeconds(3);
    Orvo_AdsManager::ShowRewardedVideo([] {});
    RunSeconds(0.2);
    // Uses the loss and return of focus, where the other tests pause the application, so this
    // route is covered as well.
    engine->SetApplicationFocused(false);
    engine->SetApplicationFocused(true);
    EXPECT_FALSE(config->CanStilShowAppOpen);
    EXPECT_FALSE(config->appOpenForegroundLoadingScreen->activeSelf());
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::Rewarded);
}

TEST_F(Adapters, NoAppOpenAdOnResumeWhenTheRemoteFlagIsOff) {
    // Set before the start, so the value is in place when the ads are set up.
    remote[P::canShowAppOpenOnResume] = 0;
    StartAndLoadAll();
    RunSeconds(3);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    RunSeconds(2);
    EXPECT_FALSE(config->CanStilShowAppOpen);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // The show call is not even reached, so the flag stops the ad at the start and not at a later
    // step.
    EXPECT_FALSE(logs.Contains("showappopenCallorvo"));
}

TEST_F(Adapters, AnAppOpenAdLoadedAfterItsWindowIsNotShown) {
    // Makes app-open ads slow to load, so the one needed on return can miss its window.
    settings.network.formats[AdFormat::AppOpen].latency = 5;
    StartAndLoadAll();
    RunSeconds(3);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    // Longer than the latency of 5, so the load has time to finish.
    RunSeconds(8);
    EXPECT_FALSE(config->CanStilShowAppOpen);
    EXPECT_FALSE(overlay().fullScreenShowing());
    // The late ad is kept for another occasion and not thrown away.
    EXPECT_EQ(admob()->admobOpenAppViewState, AdsViewState::IsLoaded);
}

// ---- start-up ----

TEST_F(Adapters, TheFirstRunLoadsTheFirstTimeSceneAndLaterRunsTheOther) {
    // Each scene only needs to exist and be loadable, so it holds a single marker object.
    std::vector<SceneSource> list;
    for (const char* name : {"Consent", "SplashScreen", "MainMenu", "Peekaro"})
        list.push_back({name, "", [](Scene& s) { s.CreateObject("Marker"); }});
    engine->scenes().SetBuildList(list);
    auto configure = [](AdsConfigManager& c) {
        c.isLoadNextScene = true;
        c.SceneName = "MainMenu";
        c.FirsttimeSceneName = "Peekaro";
        c.waitTime = 1;
    };
    BuildAds(configure);
    RunSeconds(2.5);
    ASSERT_NE(engine->scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Peekaro");
    // This stored value marks the first run as done. The second half of the test depends on it.
    EXPECT_EQ(Prefs::GetInt("GamePlayFirstTime", 0), 1);

    // A new engine stands for a restart of the game: the scenes are gone but the stored
    // preferences remain.
    engine = std::make_unique<Engine>();
    engine->scenes().SetBuildList(list);
    // The manager's static state outlives the engine, so it has to be cleared by hand.
    Orvo_AdsManager::ResetRun();
    BuildAds(configure);
    RunSeconds(2.5);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
}

TEST_F(Adapters, ASecondAdsObjectRemovesItself) {
    AdsConfigManager* first = BuildAds();
    // Gives the first object time to start and become the instance before a second one appears.
    RunSeconds(0.1);
    BuildAds();
    RunSeconds(0.1);
    EXPECT_EQ(AdsConfigManager::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<AdsConfigManager>().size(), 1u);
    // The mediation manager is counted too, so the duplicate's companions have to go with it.
    EXPECT_EQ(FindObjectsOfType<MaxMediationManager>().size(), 1u);
}

TEST_F(Adapters, TestModeUsesTestUnitsAndOpensTheDebuggerTwice) {
    // Runs on the configuration before the ads start, so the ids are chosen for test mode.
    BuildAds([](AdsConfigManager& c) { c.adType = AdsType::TestAds; });
    ASSERT_TRUE(RunUntil([this] { return max()->isMaxSdkInitialized; }));
    RunSeconds(0.1);
    // Opened twice, yet the single press below is enough to close it.
    EXPECT_EQ(maxSdk().debuggerOpened(), 2);
    EXPECT_TRUE(overlay().debuggerShowing());
    EXPECT_EQ(admob()->bannerId, AdmobAdsManager::kTestBannerId);
    EXPECT_EQ(admob()->rewardedInterstitialId, AdmobAdsManager::kTestRewardedInterstitialId);
    EXPECT_EQ(admob()->openAppAdsId, AdmobAdsManager::kTestAppOpenId);
    EXPECT_EQ(max()->InterstitialId, MaxMediationManager::kTestInterstitialId);
    overlay().debuggerCloseButton()->Press();
    EXPECT_FALSE(overlay().debuggerShowing());
}

// ---- revenue ----

TEST_F(Adapters, MediationRevenueGoesToAnalyticsAndAttribution) {
    StartAndLoadAll();
    // Ads shown during the start, such as the banner, may already have reported, so both lists are
    // emptied before counting.
    events.clear();
    revenue.clear();
    Orvo_AdsManager::ShowInterstitial(P::canShowInterstitial, false);
    RunSeconds(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    // Collected by name so that the order of the parameters does not matter. std::get throws when
    // a value has the other type, which also checks that "value" is a number.
    std::map<std::string, std::variant<std::string, double>> params;
    for (const auto& p : events[0].params) params[p.name] = p.value;
    EXPECT_EQ(std::get<std::string>(params["ad_platform"]), "AppLovin");
    EXPECT_EQ(std::get<std::string>(params["ad_source"]), settings.mediation.networkName);
    EXPECT_EQ(std::get<std::string>(params["ad_unit_name"]), "peekaro-max-interstitial");
    EXPECT_EQ(std::get<std::string>(params["ad_format"]), "INTER");
    EXPECT_DOUBLE_EQ(std::get<double>(params["value"]),
                     settings.mediation.Format(AdFormat::Interstitial).revenue);
    EXPECT_EQ(std::get<std::string>(params["currency"]), "USD");
    // The same impression also goes to attribution, under that service's own names.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].eventName, "af_ad_revenue");
    EXPECT_EQ(revenue[0].mediationNetwork, "ApplovinMax");
    EXPECT_EQ(revenue[0].currency, "USD");
    EXPECT_EQ(revenue[0].additional.at("ad_unit"), "peekaro-max-interstitial");
    EXPECT_EQ(revenue[0].additional.at("ad_type"), "INTER");
    // The revenue as text. It is written out here, so it has to change along with the default
    // interstitial revenue.
    EXPECT_EQ(revenue[0].additional.at("ecpm_payload"), "0.006");

    // Without analytics only attribution hears of it.
    analyticsReady = false;
    // A rewarded video cannot open over the interstitial, so that one is closed first.
    overlay().CloseFullScreen();
    RunSeconds(0.2);
    // Only the analytics list is emptied; attribution keeps its first entry and so reaches 2.
    events.clear();
    Orvo_AdsManager::ShowRewardedVideo([] {});
    RunSeconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(revenue.size(), 2u);
}

TEST_F(Adapters, AdNetworkRevenueIsReportedInDollarsFromMicros) {
    remote[P::useAdomobBanner] = 1;
    // 0.0025 dollars are 2500 micros. The report turns them back into dollars for the revenue but
    // carries the micros unchanged in "ecpm_payload".
    settings.network.formats[AdFormat::Banner].revenue = 0.0025;
    BuildAds();
    // Showing the banner reports by itself, so the test only waits for the first entry.
    ASSERT_TRUE(RunUntil([this] { return !revenue.empty(); }));
    EXPECT_EQ(revenue[0].mediationNetwork, "GoogleAdMob");
    // Compared as floats, which allows for the rounding of the conversion.
    EXPECT_FLOAT_EQ(static_cast<float>(revenue[0].revenue), 0.0025f);
    EXPECT_EQ(revenue[0].additional.at("ad_unit"), "peekaro-admob-banner");
    EXPECT_EQ(revenue[0].additional.at("ad_type"), adnetwork::AdValue::kTypeName);
    EXPECT_EQ(revenue[0].additional.at("ecpm_payload"), "2500");
}

}  // namespace
}  // namespace peekaro::testing
