#include "game/ads/Orvo_AdsManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace peekaro {

bool Orvo_AdsManager::IsInternetAvailable() {
    NetworkReachability r = Device::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Every remote flag is read from the remote configuration; without it the banner request finds
// no back-end to send to.
void Orvo_AdsManager::StartRequestAds() {
    if (!HasRemoteConfig() || !HasMediationAdapter()) {
        log::Warning("NO Banner Ads Or Instance Found");
        return;
    }
}

void Orvo_AdsManager::ShowBanner() {
    if (!IsInternetAvailable()) return;
    if (!HasRemoteConfig()) return;
    StartRequestAds();
}

void Orvo_AdsManager::HideBanner() {
    if (!HasRemoteConfig()) return;
    if (!HasAdNetworkAdapter() && !HasMediationAdapter())
        log::Info("NO Banner Ads to Hide Or Instance Found");
}

void Orvo_AdsManager::ShowAdaptiveBanner() {
    if (!IsInternetAvailable()) return;
    if (!HasRemoteConfig()) return;
    if (!HasMediationAdapter()) log::Info("NO Banner Ads Or Instance Found");
}

void Orvo_AdsManager::HideAdaptiveBanner() {
    if (!HasRemoteConfig()) return;
    if (!HasMediationAdapter()) log::Info("NO Banner Ads to Hide Or Instance Found");
}

void Orvo_AdsManager::RemoveAdvertisements() {
    HideBanner();
    HideAdaptiveBanner();
}

void Orvo_AdsManager::LoadInterstaitial() {
    if (!HasMediationAdapter()) return;
}

bool Orvo_AdsManager::IsInterstitialLoaded() {
    if (!HasMediationAdapter()) return false;
    return false;
}

void Orvo_AdsManager::ShowInterstitial(AD_Placeholders sequenceID, bool showAdaptive) {
    if (!IsInternetAvailable() || !HasRemoteConfig()) return;
    // With the remote flag of the placement set and nothing loaded: the large banner if asked
    // for, and the line below. (The flag itself lives in the remote configuration.)
    if (!IsInterstitialLoaded()) {
        if (showAdaptive) ShowAdaptiveBanner();
        log::Info("Ads Instance Not Found! Interstitial Not Available");
        (void)sequenceID;
    }
}

void Orvo_AdsManager::RequestRewardVideo() {
    if (!HasMediationAdapter()) return;
}

bool Orvo_AdsManager::IsRewardedVideoAvailable() {
    if (!IsInternetAvailable() || !HasRemoteConfig() || !HasMediationAdapter()) return false;
    return false;
}

void Orvo_AdsManager::ShowRewardedVideo(Action rewardedFuction) {
    if (!IsInternetAvailable() || !HasRemoteConfig()) return;
    // No back-end can earn the reward, so the action is dropped unrun.
    rewardedFuction = nullptr;
    log::Info("Ads Instance Not Found!");
}

void Orvo_AdsManager::RequestRewardedInterstitial() {
    // Without the remote configuration the request goes straight to the ad network back-end.
    if (!HasRemoteConfig()) {
        if (!HasAdNetworkAdapter()) return;
        return;
    }
}

bool Orvo_AdsManager::IsRewardedInterstitialAvailable() {
    if (!IsInternetAvailable() || !HasRemoteConfig() || !HasAdNetworkAdapter()) return false;
    return false;
}

void Orvo_AdsManager::ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction,
                                               Action claimBtnFunction) {
    if (!HasAdNetworkAdapter()) {
        log::Warning("Ads Instance Not Found!");
        return;
    }
    (void)rewardedFuction;
    (void)SkipFunction;
    (void)claimBtnFunction;
}

void Orvo_AdsManager::ShowAppOpen() {
    if (!IsInternetAvailable()) return;
    log::Info("showappopenCallorvo");
    if (!HasRemoteConfig()) return;
}

bool Orvo_AdsManager::IsAppOpenReady() {
    if (!IsInternetAvailable() || !HasRemoteConfig()) return false;
    return false;
}

void Orvo_AdsManager::CheckNetworkConnection() {
    if (!HasAdsConfig()) return;
}

}  // namespace peekaro
