// The ads facade before the remote values are wired and with no ad back-end in the scenes:
// nothing is ever ready or shown, and rewarded actions never run, online or offline.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {
namespace {

class AdsManagerTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { Device::SetForcedOffline(GetParam()); }
    void TearDown() override { Device::SetForcedOffline(false); }
};

TEST_P(AdsManagerTest, NoAdIsReadyAndNoRewardRuns) {
    log::Capture capture;
    EXPECT_FALSE(Orvo_AdsManager::IsInterstitialLoaded());
    EXPECT_FALSE(Orvo_AdsManager::IsRewardedVideoAvailable());
    EXPECT_FALSE(Orvo_AdsManager::IsRewardedInterstitialAvailable());
    EXPECT_FALSE(Orvo_AdsManager::IsAppOpenReady());

    int rewards = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    Orvo_AdsManager::ShowRewardedInterstitial([&] { ++rewards; }, [&] { ++rewards; },
                                              [&] { ++rewards; });
    Orvo_AdsManager::ShowInterstitial(AD_Placeholders::canShowInterstitial, false);
    Orvo_AdsManager::ShowInterstitial(AD_Placeholders::useGameplayInterstitial, true);
    Orvo_AdsManager::ShowBanner();
    Orvo_AdsManager::HideBanner();
    Orvo_AdsManager::ShowAdaptiveBanner();
    Orvo_AdsManager::RemoveAdvertisements();
    Orvo_AdsManager::LoadInterstaitial();
    Orvo_AdsManager::RequestRewardVideo();
    Orvo_AdsManager::RequestRewardedInterstitial();
    Orvo_AdsManager::CheckNetworkConnection();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, -1);
    EXPECT_FALSE(Orvo_AdsManager::ShowAdaptiveAfterInter);
    // The rewarded interstitial has no reachability gate: its missing back-end is reported.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Ads Instance Not Found!"));
}

TEST_P(AdsManagerTest, AppOpenLogsItsCallOnlyWithAConnection) {
    log::Capture capture;
    Orvo_AdsManager::ShowAppOpen();
    const bool online = Orvo_AdsManager::IsInternetAvailable();
    if (GetParam()) {
        EXPECT_FALSE(online);
    }
    EXPECT_EQ(capture.Contains("showappopenCallorvo"), online);
}

INSTANTIATE_TEST_SUITE_P(Connection, AdsManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Offline" : "Online"; });

}  // namespace
}  // namespace peekaro
