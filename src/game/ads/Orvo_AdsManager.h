#pragma once
// The ads facade: every advertisement request of the game goes through these class-wide
// operations. A request passes its gates in order (a network connection, the remote flags, the
// back-end's presence) and is routed to one of the two back-ends: interstitials and rewarded
// videos to the mediation adapter, rewarded interstitials to the ad network adapter, and the
// banner, the large banner and app-open ads to whichever the remote flags name. A request that
// fails a gate is dropped quietly or with a log line; callers test availability first.
//
// The facade also holds the load-sequence stage AdLoadPreference, which the adapters raise as
// formats load so that the formats load one after another after start-up: banner (0),
// interstitial (1), rewarded interstitial (2), rewarded video (3), then the large banner and
// app-open ads (4).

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

    // How the ads learn whether there is a connection: the device's reachability through a
    // carrier data network or a local area network (never with --offline), unless the
    // connectivity service installs its own answer here.
    static inline std::function<bool()> connectionProbe;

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

    // Raises the stage to `stage` when it is lower; it never goes down.
    static void RaiseLoadPreference(int32_t stage);
    // A new run (tests): stage -1, no adaptive request pending.
    static void ResetRun();

  private:
    static void RouteBanner();
};

}  // namespace peekaro
