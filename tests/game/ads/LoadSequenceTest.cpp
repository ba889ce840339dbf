// The load sequence: formats load one after another as the stage rises, a format whose stage
// has not been reached is not requested, and the stage rises even when a banner fails for good.
#include "game/ads/AdsFixture.h"

namespace peekaro::testing {
namespace {

class LoadSequence : public AdsTest {};

TEST_F(LoadSequence, FormatsLoadInTheOrderOfTheStages) {
    // The 0.3 s that follow end before the mediation SDK is even started at 0.4 s, so the stage
    // must still be -1.
    BuildAds();
    // Nothing before the mediation SDK reports that it is up.
    RunSeconds(0.3);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, -1);
    std::vector<int> stages;
    std::vector<int> interLoadsAt, rewardedLoadsAt;
    // The predicate also records. RunUntil calls it before every step, so each stage is noted in
    // the frame where it is first seen. Two stages passed within one frame would leave a gap in
    // the list and fail the comparison below.
    ASSERT_TRUE(RunUntil([&] {
        const int s = Orvo_AdsManager::AdLoadPreference;
        if (stages.empty() || stages.back() != s) {
            stages.push_back(s);
            // Both load lists share their index with `stages`: index 0 is stage -1, so index 4 is
            // stage 3 and index 5 is stage 4.
            interLoadsAt.push_back(maxSdk().loadRequests(AdFormat::Interstitial));
            rewardedLoadsAt.push_back(maxSdk().loadRequests(AdFormat::Rewarded));
        }
        return s == 4;
    }));
    EXPECT_EQ(stages, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    // The interstitial is requested only from stage 1 on, the rewarded video from stage 3 on.
    EXPECT_EQ(interLoadsAt[0], 0);
    // Read when stage 0 is first seen: the SDK is up, but the interstitial still waits for the
    // banner to raise the stage.
    EXPECT_EQ(interLoadsAt[1], 0);
    EXPECT_EQ(rewardedLoadsAt[3], 0);
    EXPECT_EQ(rewardedLoadsAt[4], 0);
    EXPECT_EQ(rewardedLoadsAt[5], 1);
    // Only the presence of these lines is checked; the order is proven by the stages above.
    for (const char* line :
         {"MaxSDK Initialized", "Admob_Initialized", "LoadMaxBanner", "loadInterBymaxbanner1",
          "MaxSDK intercall", "loadrwdInterBymaxinter", "LoadRWD_By_RInter", "LoadMaxVideo"})
        EXPECT_TRUE(logs.Contains(line)) << line;
    EXPECT_EQ(messagingStarts, 1);
    EXPECT_EQ(attributionStarts, 1);
    EXPECT_TRUE(logs.Contains("InitAppsFlyer"));
    // The stage never goes down.
    Orvo_AdsManager::RaiseLoadPreference(1);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 4);
}

TEST_F(LoadSequence, WithoutTheBannerNoLaterFormatLoadsUntilTheFlagComesBack) {
    remote[P::canShowBanner] = 0;
    BuildAds();
    RunSeconds(5);
    // Stage 0 means the SDK came up. The banner is what raises it to 1, so with the banner off
    // everything behind it waits.
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 0);
    EXPECT_EQ(maxSdk().totalLoadRequests(), 0);
    EXPECT_EQ(adnetwork::AdNetworkState::Get().loadRequests, 0);
    // The mediation banner's callbacks were not registered at start-up (the flag was off), so
    // the flag's return alone brings no load: the ad network's banner is the one that works.
    remote[P::canShowBanner] = 1;
    remote[P::useAdomobBanner] = 1;
    Orvo_AdsManager::ShowBanner();
    // The ad network's banner raises the stage in mediation's place, and the remaining formats
    // follow without further calls.
    ASSERT_TRUE(RunUntil([] { return Orvo_AdsManager::AdLoadPreference == 4; }));
    EXPECT_EQ(admob()->admobBannerViewState, AdsViewState::IsShowing);
}

TEST_F(LoadSequence, AMediationBannerSwitchedOnLaterGetsNoLoadCallbacks) {
    remote[P::canShowBanner] = 0;
    BuildAds();
    RunSeconds(3);
    remote[P::canShowBanner] = 1;
    Orvo_AdsManager::ShowBanner();
    RunSeconds(3);
    // The request does go out; only its result is lost, so the view state stays at IsLoading and
    // the stage at 0.
    EXPECT_EQ(maxSdk().loadRequests(AdFormat::Banner), 1);
    // Loaded, but nobody heard it.
    EXPECT_EQ(max()->BannerViewState, AdViewState::IsLoading);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 0);
}

TEST_F(LoadSequence, AnAdNetworkBannerFailingThreeTimesSwitchesToMediationAndRaisesTheStage) {
    remote[P::useAdomobBanner] = 1;
    // Scripts the results of the first three loads. It has to be set before BuildAds, which passes
    // the settings on.
    settings.network.formats[AdFormat::Banner].loads = {false, false, false};
    BuildAds();
    // The null test is needed because the wait starts before the object is sure to exist.
    ASSERT_TRUE(RunUntil([this] { return admob() && admob()->bannerAttempts == 3; }));
    // Raised in the same frame as the third failure, so a banner that cannot load does not hold up
    // the other formats.
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 1);
    EXPECT_EQ(adnetwork::AdNetworkState::Get().loadRequests, 3);
    // The interstitial load starts 0.2 s later; the mediation banner is asked for 0.4 s later.
    const double toInter =
        SecondsUntil([this] { return maxSdk().loadRequests(AdFormat::Interstitial) > 0; });
    // The tolerance of 0.05 s is three frames either way.
    EXPECT_NEAR(toInter, 0.2, 0.05);
    // Together with the 0.2 s just measured this makes about 0.5 s, past the 0.4 s at which
    // mediation's banner is requested.
    RunSeconds(0.3);
    EXPECT_EQ(remote[P::useAdomobBanner], 0);
    // The default of -1 tells a stored 0 from a key that was never written: the switch to
    // mediation is saved, not just held in the table.
    EXPECT_EQ(Prefs::GetInt("useAdomobBanner", -1), 0);
    EXPECT_EQ(maxSdk().loadRequests(AdFormat::Banner), 1);
}

TEST_F(LoadSequence, AMediationBannerFailingThreeTimesStillRaisesTheStage) {
    settings.mediation.formats[AdFormat::Banner].loads = {false, false, false};
    BuildAds();
    ASSERT_TRUE(RunUntil([this] { return max() && max()->bannerAttempts == 3; }));
    EXPECT_EQ(maxSdk().loadRequests(AdFormat::Banner), 3);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 1);
    ASSERT_TRUE(RunUntil([] { return Orvo_AdsManager::AdLoadPreference == 4; }));
    // Reaching stage 4 took further loads of other formats, and in all that time the banner was
    // not tried again.
    EXPECT_EQ(maxSdk().loadRequests(AdFormat::Banner), 3);  // no fourth attempt
}

TEST_F(LoadSequence, WithoutRewardedInterstitialsTheSequenceSkipsToTheRewardedVideo) {
    remote[P::canShowRewardedInterstitial] = 0;
    BuildAds();
    ASSERT_TRUE(RunUntil([] { return Orvo_AdsManager::AdLoadPreference == 4; }));
    EXPECT_TRUE(logs.Contains("LoadRWD_By_RInter_Not_to_Show_Rwd"));
    // The line break makes this match the whole message only; without it the longer line expected
    // just above would match too.
    EXPECT_FALSE(logs.Contains("LoadRWD_By_RInter\n"));
    // Idle shows that the format was skipped, not requested and failed.
    EXPECT_EQ(admob()->rewardedInterstitialViewState, AdsViewState::Idle);
}

TEST_F(LoadSequence, ARewardedVideoFailingTwiceIsRetriedAfterTwoAndFourSeconds) {
    settings.mediation.formats[AdFormat::Rewarded].loads = {false, false, false};
    BuildAds();
    ASSERT_TRUE(RunUntil([this] { return maxSdk().loadRequests(AdFormat::Rewarded) == 1; }));
    ASSERT_TRUE(RunUntil([this] { return max()->rewardedVideoFailedCount == 1; }));
    EXPECT_TRUE(logs.Contains("MaxRewardedAdLoadedFailedThreeTimes____2"));
    // The delay doubles with each failure: 2 s after the first, 4 s after the second. It is timed
    // from the frame in which the failure was counted, and the log line ends in the same number.
    EXPECT_NEAR(SecondsUntil([this] { return maxSdk().loadRequests(AdFormat::Rewarded) == 2; }),
                2.0, 0.05);
    ASSERT_TRUE(RunUntil([this] { return max()->rewardedVideoFailedCount == 2; }));
    EXPECT_TRUE(logs.Contains("MaxRewardedAdLoadedFailedThreeTimes____4"));
    EXPECT_NEAR(SecondsUntil([this] { return maxSdk().loadRequests(AdFormat::Rewarded) == 3; }),
                4.0, 0.05);
    ASSERT_TRUE(RunUntil([this] { return max()->rewardedVideoFailedCount == 3; }));
    // Long enough for a further doubling to 8 s to show itself. The third failure ends the
    // retries, and the stage stays at 3 because no video has loaded.
    RunSeconds(20);
    EXPECT_EQ(maxSdk().loadRequests(AdFormat::Rewarded), 3);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 3);
    // The next request loads again, and a load resets the count.
    Orvo_AdsManager::RequestRewardVideo();
    // The three scripted failures are used up, so this load succeeds.
    ASSERT_TRUE(RunUntil([this] { return max()->RewardedViewState == AdViewState::IsLoaded; }));
    EXPECT_EQ(max()->rewardedVideoFailedCount, 0);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 4);
}

TEST_F(LoadSequence, HideAllAdsKeepsBothSdksDown) {
    remote[P::hideAllAds] = 1;
    BuildAds();
    RunSeconds(5);
    EXPECT_FALSE(maxSdk().IsInitialized());
    EXPECT_EQ(adnetwork::MobileAds::initializeCalls(), 0);
    // Messaging and attribution stay off as well; they are started in the same start-up that
    // hideAllAds holds back.
    EXPECT_EQ(messagingStarts, 0);
    EXPECT_EQ(attributionStarts, 0);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, -1);
}

TEST_F(LoadSequence, OfflineNoAdIsRequestedAndCallersCarryOn) {
    online = false;
    BuildAds();
    RunSeconds(5);
    EXPECT_FALSE(maxSdk().IsInitialized());
    Orvo_AdsManager::ShowBanner();
    Orvo_AdsManager::ShowInterstitial(P::canShowInterstitial, false);
    int rewards = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    Orvo_AdsManager::ShowAppOpen();
    EXPECT_FALSE(Orvo_AdsManager::IsRewardedVideoAvailable());
    EXPECT_FALSE(Orvo_AdsManager::IsInterstitialLoaded());
    // Gives anything the calls above might have put off time to run before the counts are checked.
    RunSeconds(2);
    EXPECT_EQ(maxSdk().totalLoadRequests(), 0);
    EXPECT_EQ(adnetwork::AdNetworkState::Get().loadRequests, 0);
    EXPECT_FALSE(overlay().fullScreenShowing());
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace peekaro::testing
