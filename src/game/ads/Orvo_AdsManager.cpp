/*
 * Turns the game's ad requests into calls on an adapter, reading the remote flags and looking up
 * the adapter afresh on each request, so a flag change takes effect at the next call. Nothing is
 * cached here but two statics: AdLoadPreference, the load stage, and ShowAdaptiveAfterInter, which
 * carries one argument of ShowInterstitial past the call. The HasRemote() test comes before a flag
 * is read, and an absent adapter turns a request into a no-op or a log line. Load requests skip
 * most of these gates; the show requests for banners, interstitials and rewarded videos apply
 * them.
 */
#include "game/ads/Orvo_AdsManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsConfigManager.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/MaxMediationManager.h"

namespace peekaro {

namespace {

using P = AD_Placeholders;

// Precondition: HasRemote() has been tested, either by the calling method or, for RouteBanner, by
// its two callers.
bool Remote(P p) {
    return AdsRemoteValues::GetBool(p);
}

bool HasRemote() {
    return AdsRemoteValues::HasManager();
}

}  // namespace

// An installed probe replaces the device check entirely; its answer is returned without asking
// Device. Without one, only the two reachable states count as connected.
bool Orvo_AdsManager::IsInternetAvailable() {
    if (connectionProbe) return connectionProbe();
    NetworkReachability r = Device::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Formats may finish loading out of order, and a late one must not pull the sequence back: from
// -1, a raise to 2 gives 2, and a following raise to 1 leaves it at 2.
void Orvo_AdsManager::RaiseLoadPreference(int32_t stage) {
    if (AdLoadPreference < stage) AdLoadPreference = stage;
}

void Orvo_AdsManager::ResetRun() {
    AdLoadPreference = -1;
    ShowAdaptiveAfterInter = false;
}

// The flag alone picks the back-end. If the chosen adapter is absent the request ends with a log
// line and the other adapter is not tried. The callers have already checked hideAllAds and
// canShowBanner.
void Orvo_AdsManager::RouteBanner() {
    if (Remote(P::useAdomobBanner)) {
        if (AdmobAdsManager* admob = AdmobAdsManager::Instance())
            admob->RequestAndShowAdmobBanner();
        else
            log::Info("NO Banner Ads Or Instance Found");
    } else {
        if (MaxMediationManager* max = MaxMediationManager::Instance())
            max->RequestAndShowBanner();
        else
            log::Warning("NO Banner Ads Or Instance Found");
    }
}

// Also read without a manager where the remote values were never wired; that reads as the
// banner being off rather than failing.
void Orvo_AdsManager::StartRequestAds() {
    // There is no connection test here, unlike in ShowBanner, so the request reaches the adapter
    // even when the device is offline.
    if (!HasRemote()) return;
    if (Remote(P::hideAllAds) || !Remote(P::canShowBanner)) return;
    RouteBanner();
}

void Orvo_AdsManager::ShowBanner() {
    if (!IsInternetAvailable() || !HasRemote()) return;
    if (Remote(P::hideAllAds)) return;
    if (!Remote(P::canShowBanner)) {
        log::Warning("No Banner Ads To Show");
        return;
    }
    RouteBanner();
}

// Neither the connection nor hideAllAds is tested, so a banner already on screen can still be
// taken down after the network drops or ads are switched off remotely.
void Orvo_AdsManager::HideBanner() {
    if (!HasRemote()) return;
    if (!Remote(P::canShowBanner)) {
        log::Info("No Banner Ads to Hide");
        return;
    }
    AdmobAdsManager* admob = AdmobAdsManager::Instance();
    // The adapter is part of the condition, so with the AdMob flag set but no AdMob adapter the
    // hide goes to the mediation adapter.
    if (Remote(P::useAdomobBanner) && admob) {
        admob->HideAdmobBanner();
    } else if (MaxMediationManager* max = MaxMediationManager::Instance()) {
        max->HideBanner();
    } else {
        log::Info("NO Banner Ads to Hide Or Instance Found");
    }
}

void Orvo_AdsManager::ShowAdaptiveBanner() {
    if (!IsInternetAvailable() || !HasRemote()) return;
    if (Remote(P::hideAllAds)) return;
    if (!Remote(P::canShowAdoptiveBanner)) {
        log::Info("No Banner Ads To Show");
        return;
    }
    // The flag is tested on its own: when it names AdMob and that adapter is absent, nothing is
    // shown and the mediation branch is not entered. On the mediation side the adaptive banner is
    // the medium rectangle.
    if (Remote(P::useAdmobAdaptive)) {
        if (AdmobAdsManager* admob = AdmobAdsManager::Instance())
            admob->RequestAndShowAdaptiveBanner();
    } else if (MaxMediationManager* max = MaxMediationManager::Instance()) {
        max->ShowMRec();
    } else {
        log::Info("NO Banner Ads Or Instance Found");
    }
}

void Orvo_AdsManager::HideAdaptiveBanner() {
    if (!HasRemote()) return;
    if (!Remote(P::canShowAdoptiveBanner)) {
        log::Info("No Banner Ads to Hide");
        return;
    }
    if (Remote(P::useAdmobAdaptive)) {
        if (AdmobAdsManager* admob = AdmobAdsManager::Instance()) admob->HideAdaptiveBanner();
    } else if (MaxMediationManager* max = MaxMediationManager::Instance()) {
        max->HideMRec();
    } else {
        log::Info("NO Banner Ads to Hide Or Instance Found");
    }
}

// Each hide applies its own flag, so one kind being switched off does not keep the other from
// being hidden.
void Orvo_AdsManager::RemoveAdvertisements() {
    HideBanner();
    HideAdaptiveBanner();
}

void Orvo_AdsManager::LoadInterstaitial() {
    if (MaxMediationManager* max = MaxMediationManager::Instance()) max->RequestInterstitial();
}

// True needs both a loaded ad in the mediation adapter and canShowInterstitial. Without remote
// values the answer is false even if an ad is loaded.
bool Orvo_AdsManager::IsInterstitialLoaded() {
    MaxMediationManager* max = MaxMediationManager::Instance();
    if (!max || !max->IsInterstitialLoaded()) return false;
    return HasRemote() && Remote(P::canShowInterstitial);
}

// Has three outcomes once the gates pass. With the placement's flag on and an ad loaded, the
// interstitial shows. With the flag on but no ad, the adaptive banner takes its place at once if
// showAdaptive was given. With the flag off, the standard banner is requested instead.
void Orvo_AdsManager::ShowInterstitial(AD_Placeholders sequenceID, bool showAdaptive) {
    if (!IsInternetAvailable() || !HasRemote()) return;
    if (Remote(sequenceID)) {
        if (IsInterstitialLoaded()) {
            // Set before the show call so that the value is in place while the ad runs. It is
            // overwritten at each show, so a true from an earlier interstitial does not carry over
            // to one asked for with false.
            ShowAdaptiveAfterInter = showAdaptive;
            if (MaxMediationManager* max = MaxMediationManager::Instance())
                max->ShowInterstitialAd();
        } else {
            if (showAdaptive) ShowAdaptiveBanner();
            log::Info("Ads Instance Not Found! Interstitial Not Available");
        }
    } else {
        ShowBanner();
    }
}

void Orvo_AdsManager::RequestRewardVideo() {
    if (MaxMediationManager* max = MaxMediationManager::Instance()) max->RequestRewardedVideo();
}

bool Orvo_AdsManager::IsRewardedVideoAvailable() {
    if (!IsInternetAvailable() || !HasRemote()) return false;
    if (Remote(P::hideAllAds) || !Remote(P::canShowRewarded)) return false;
    MaxMediationManager* max = MaxMediationManager::Instance();
    return max && max->IsRewardedVideoAvailable();
}

// If a gate fails, the action is dropped without being run, so a caller must not wait for it.
// Loading is not tested here; IsRewardedVideoAvailable answers that beforehand.
void Orvo_AdsManager::ShowRewardedVideo(Action rewardedFuction) {
    if (!IsInternetAvailable() || !HasRemote()) return;
    if (!Remote(P::canShowRewarded) || Remote(P::hideAllAds)) return;
    if (MaxMediationManager* max = MaxMediationManager::Instance())
        max->ShowRewardedVideo(std::move(rewardedFuction));
    else
        log::Info("Ads Instance Not Found!");
}

void Orvo_AdsManager::RequestRewardedInterstitial() {
    AdmobAdsManager* admob = AdmobAdsManager::Instance();
    if (!HasRemote()) {
        if (admob) admob->RequestAdmobRewardedInterstitial();
        return;
    }
    // When rewarded interstitials are switched off, the load sequence would wait at this format,
    // so the stage jumps to 3 and the rewarded video is requested in its place. For example, a
    // call at stage 1 leaves 3 behind, and a repeated call no longer takes this branch.
    if (!Remote(P::canShowRewardedInterstitial) && AdLoadPreference < 3) {
        AdLoadPreference = 3;
        log::Info("LoadRWD_By_RInter_Not_to_Show_Rwd");
        RequestRewardVideo();
        return;
    }
    if (admob) admob->RequestAdmobRewardedInterstitial();
}

bool Orvo_AdsManager::IsRewardedInterstitialAvailable() {
    if (!IsInternetAvailable() || !HasRemote()) return false;
    if (Remote(P::hideAllAds) || !Remote(P::canShowRewardedInterstitial)) return false;
    AdmobAdsManager* admob = AdmobAdsManager::Instance();
    return admob && admob->rewardedInterstitialViewState == AdsViewState::IsLoaded;
}

// Applies no connection or flag gate of its own; IsRewardedInterstitialAvailable does that.
// Without the adapter none of the three actions runs.
void Orvo_AdsManager::ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction,
                                               Action claimBtnFunction) {
    AdmobAdsManager* admob = AdmobAdsManager::Instance();
    if (!admob) {
        log::Warning("Ads Instance Not Found!");
        return;
    }
    admob->ShowRewardInterstitialWithTimer(std::move(rewardedFuction), std::move(SkipFunction),
                                           std::move(claimBtnFunction));
}

void Orvo_AdsManager::ShowAppOpen() {
    if (!IsInternetAvailable()) return;
    log::Info("showappopenCallorvo");
    if (!HasRemote()) return;
    if (Remote(P::useAdmobAppOpen)) {
        if (AdmobAdsManager* admob = AdmobAdsManager::Instance()) admob->ShowOpenAppAdIfAvailable();
    } else if (MaxMediationManager* max = MaxMediationManager::Instance()) {
        max->LoadShowMaxAppOpen();
    }
}

// Only a finished load counts as ready on the AdMob side; other view states give false. The
// mediation adapter is asked when the flag does not name AdMob or the AdMob adapter is absent.
bool Orvo_AdsManager::IsAppOpenReady() {
    if (!IsInternetAvailable() || !HasRemote() || !Remote(P::canShowAppOpen)) return false;
    AdmobAdsManager* admob = AdmobAdsManager::Instance();
    if (admob && Remote(P::useAdmobAppOpen))
        return admob->admobOpenAppViewState == AdsViewState::IsLoaded;
    if (MaxMediationManager* max = MaxMediationManager::Instance()) return max->IsMaxAppopenReady();
    return false;
}

void Orvo_AdsManager::CheckNetworkConnection() {
    if (AdsConfigManager* config = AdsConfigManager::Instance.get())
        config->CheckNetworkConnection();
}

}  // namespace peekaro
