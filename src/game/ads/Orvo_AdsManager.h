#pragma once
// The ads facade: every advertisement request of the game goes through these class-wide
// operations. A request passes three gates in order: a network connection, the remote flags,
// and the load-sequence stage; one that fails a gate is dropped quietly or with a log line, and
// callers test availability first.
//
// This build has neither the remote configuration nor the two ad back-ends (they arrive with the
// ads subsystem), so the facade answers as it does when they are absent: no ad is ever ready,
// nothing is shown, a rewarded action never runs, and the absent-back-end log lines are written.

#include <cstdint>
#include <functional>

#include "game/remote/AdPlaceholders.h"

namespace peekaro {

class Orvo_AdsManager {
  public:
    using Action = std::function<void()>;

    // Load-sequence stage; -1 until the mediation back-end reports that it is initialised.
    static inline int32_t AdLoadPreference = -1;
    // The interstitial now showing was asked for with showAdaptive.
    static inline bool ShowAdaptiveAfterInter = false;

    // A carrier data network or a local area network is reachable (never with --offline).
    static bool IsInternetAvailable();

    static void StartRequestAds();
    static void ShowBanner();
    static void HideBanner();
    static void ShowAdaptiveBanner();
    static void HideAdaptiveBanner();
    static void RemoveAdvertisements();

    static void LoadInterstaitial();
    static bool IsInterstitialLoaded();
    static void ShowInterstitial(AD_Placeholders sequenceID, bool showAdaptive);

    static void RequestRewardVideo();
    static bool IsRewardedVideoAvailable();
    // rewardedFuction runs only once the reward is earned.
    static void ShowRewardedVideo(Action rewardedFuction);

    static void RequestRewardedInterstitial();
    static bool IsRewardedInterstitialAvailable();
    static void ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction,
                                         Action claimBtnFunction);

    static void ShowAppOpen();
    static bool IsAppOpenReady();

    static void CheckNetworkConnection();

  private:
    // Whether the remote configuration and each back-end are there; all absent in this build.
    static bool HasRemoteConfig() { return false; }
    static bool HasAdNetworkAdapter() { return false; }
    static bool HasMediationAdapter() { return false; }
    static bool HasAdsConfig() { return false; }
};

}  // namespace peekaro
