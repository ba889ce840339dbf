#pragma once
// The ad mediation back-end: every interstitial and rewarded video, and the standard banner, the
// medium rectangle and app-open ads when the remote flags choose mediation. It enforces the
// interstitial cap time, retries failed loads, raises the facade's load stage as formats load,
// starts the ad network back-end once the mediation SDK is up, and reports the revenue of every
// paid impression to analytics and attribution.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdsEnums.h"
#include "services/ads/MediationSdk.h"

namespace peekaro {

class MaxMediationManager : public Component {
  public:
    using Action = std::function<void()>;
    const char* TypeName() const override { return "MaxMediationManager"; }

    static MaxMediationManager* Instance();
    static inline Action onRewardedVideoAdsCompleteAction;

    // The mediation network's test units of this publishing account.
    static constexpr const char* kTestBannerId = "5c0e3f1a9b2d4e01";
    static constexpr const char* kTestInterstitialId = "5c0e3f1a9b2d4e02";
    static constexpr const char* kTestRewardedId = "5c0e3f1a9b2d4e03";
    static constexpr const char* kTestAppOpenId = "5c0e3f1a9b2d4e04";
    static constexpr const char* kTestMRecId = "5c0e3f1a9b2d4e05";
    // The mediation platform's name in the analytics reports.
    static constexpr const char* kPlatformName = "AppLovin";

    // ---- configuration (handed over by AdsConfigManager) ----
    AdsType adType = AdsType::TestAds;
    std::string maxSdkKey;
    std::string maxBannerId, maxInterstitialId, rewardedVideoId, appOpenId, mrecAdUnitId;
    mediation::BannerPosition bannerPos = mediation::BannerPosition::TopCenter;
    mediation::AdViewPosition mRecPos = mediation::AdViewPosition::BottomLeft;
    bool useBannerAd = false, useAdaptiveAd = false, useAppOpenAd = false,
         useInterstitialAd = false, useRewardedVideoAd = false;
    Ref<SceneObject> simpleBannerBG;

    // ---- state ----
    std::string BannerId, InterstitialId, RewardedId, AppOpenId;
    AdViewState BannerViewState = AdViewState::Idle;
    AdViewState InterstitialViewState = AdViewState::Idle;
    AdViewState RewardedViewState = AdViewState::Idle;
    AdViewState MRecViewState = AdViewState::Idle;
    AdViewState AppOpenViewState = AdViewState::Idle;
    bool isMaxSdkInitialized = false;
    bool appOpenFlagMax = false;
    bool useAppOpenOnResume = false;
    bool isInterstitialShow = true;
    int32_t CappingTime = 0;
    int32_t bannerAttempts = 0;
    int32_t rewardedVideoFailedCount = 0;
    int32_t appOpenFailedCount = 0;
    bool forceHideAdp = false;

    static bool IsInternetAvailable();
    void InitializeMaxAdsSdk() { InitializeAds(); }
    void InitializeAds();
    void RequestAndShowBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitialAd();
    bool IsInterstitialLoaded();
    void ShowRewardedVideo(Action rewardedFuction);
    void RequestRewardedVideo();
    bool IsRewardedVideoAvailable() const;
    void RequestMRecAds();
    void ShowMRec();
    void HideMRec();
    void LoadShowMaxAppOpen();
    void ShowAppOpenAdIfReady();
    bool IsMaxAppopenReady() const;
    void FireBasePaidEvent(const std::string& id, const mediation::AdInfo& adInfo);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ResolveUnits();
    Routine RequestRoutine();
    void RegisterBanner();
    void RegisterInterstitial();
    void RegisterRewarded();
    void RegisterMRec();
    void RegisterAppOpen();
    void ShowLoadedBanner();
    void LoadInterstitialNow();
    void LoadRewardedNow();
    void LoadResumeAppOpen();
    Routine CapRoutine();
    Routine RevenueReport(mediation::AdInfo adInfo);
    void Later(const char* name, float seconds, void (MaxMediationManager::*op)());
    bool initializing_ = false;
    uint64_t rewardShow_ = 0;  // which show the stored reward action belongs to
    static inline Ref<MaxMediationManager> instance_;
};

}  // namespace peekaro
