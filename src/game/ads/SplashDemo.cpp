/*
 * Thin forwarding layer for the ad test screen. The banner, interstitial, rewarded and app-open
 * handlers call static functions of Orvo_AdsManager, while starting analytics and opening the
 * debugger go to AdsAnalytics and the mediation SDK instead. The class keeps no state of its own,
 * so it imposes no order on the calls.
 */
#include "game/ads/SplashDemo.h"

#include "engine/log/Log.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/Orvo_AdsManager.h"
#include "services/ads/MediationSdk.h"

namespace peekaro {

void SplashDemo::ShowBanner() {
    Orvo_AdsManager::ShowBanner();
}

void SplashDemo::HideBanner() {
    Orvo_AdsManager::HideBanner();
}

void SplashDemo::ShowAdaptiveBanner() {
    Orvo_AdsManager::ShowAdaptiveBanner();
}

void SplashDemo::HideAdaptive() {
    Orvo_AdsManager::HideAdaptiveBanner();
}

void SplashDemo::ShowInterstitial() {
    Orvo_AdsManager::ShowInterstitial(AD_Placeholders::useMenuInterstitial, false);
}

void SplashDemo::ShowRewaredVideo() {
    Orvo_AdsManager::ShowRewardedVideo([] { log::Info("RewardedVideoRewardGiven"); });
}

void SplashDemo::ShowRewardedInterstitial() {
    Orvo_AdsManager::ShowRewardedInterstitial([] { log::Info("RewardedInterRewardGiven"); },
                                              [] { log::Info("RewardedInterRewardSkip"); },
                                              nullptr);
}

void SplashDemo::ShowAppOpen() {
    Orvo_AdsManager::ShowAppOpen();
}

void SplashDemo::initFireBaseManullay() {
    // A false result is only logged, so pressing the button without an analytics service leaves
    // the screen running.
    if (!AdsAnalytics::InitializeAnalytics())
        log::Warning("initFireBaseManullay: no analytics service to initialise");
}

void SplashDemo::ShowMediationDebugger() {
    mediation::MaxSdk::Get().ShowMediationDebugger();
}

}  // namespace peekaro
