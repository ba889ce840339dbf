#pragma once
// The ad network back-end: the standard banner and the 300 by 250 banner when the remote flags
// choose this network, app-open ads likewise, and every rewarded interstitial, shown behind a
// five-step "AD STARTING IN" countdown with a skip button. It starts messaging and attribution
// once the ad network SDK is up and reports the revenue of every paid impression. Configured by
// AdsConfigManager, steered by the remote flags and gated by the facade's load stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsEnums.h"
#include "services/ads/AdNetworkSdk.h"

namespace peekaro {

class AdmobAdsManager : public Component {
  public:
    using Action = std::function<void()>;
    const char* TypeName() const override { return "AdmobAdsManager"; }

    // The live instance; when none is set, the first one in the loaded scenes.
    static AdmobAdsManager* Instance();
    static inline Action onRewardedInterstitialCompleteAction;
    static inline Action onRewardedInterstitialSkipAction;

    // The ad network's published test units, used with TestAds whatever the configuration holds.
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestAdaptiveId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* kTestRewardedInterstitialId =
        "ca-app-pub-3940256099942544/5354046379";

    // ---- configuration (handed over by AdsConfigManager) ----
    ::peekaro::AdsType AdsType = ::peekaro::AdsType::TestAds;
    std::string admobBannerId, admobAdaptiveId, admobRewardedInterstitialId, admobAppOpenId;
    adnetwork::AdPosition bannerPosition = adnetwork::AdPosition::Top;
    adnetwork::AdPosition adaptiveBannerPosition = adnetwork::AdPosition::BottomLeft;
    bool useBannerAd = false, useAdaptiveAd = false, useAppOpenAd = false,
         useRewardedInterstitialAd = false;
    Ref<SceneObject> simpleBanner;
    Ref<SceneObject> timerPanel, rewardedGrantedPanel;
    Ref<ui::Text> timerTxt;
    Ref<ui::Button> skipRewardedInterBtn, claimRewardBtn;

    // ---- state ----
    std::string bannerId, adaptiveId, rewardedInterstitialId, openAppAdsId;
    std::shared_ptr<adnetwork::BannerView> admobBannerView, adaptiveBannerView;
    std::shared_ptr<adnetwork::RewardedInterstitialAd> rewardedInterstitialView;
    std::shared_ptr<adnetwork::AppOpenAd> admobOpenAppView;
    AdsViewState admobBannerViewState = AdsViewState::Idle;
    AdsViewState admobAdaptiveViewState = AdsViewState::Idle;
    AdsViewState rewardedInterstitialViewState = AdsViewState::Idle;
    AdsViewState admobOpenAppViewState = AdsViewState::Idle;
    bool isAdmobInitialized = false;
    bool appOpenFlagAdmob = false;
    bool useAppOpenOnResume = false;
    int32_t bannerAttempts = 0;
    bool forceHideAdaptive = false;
    int32_t appOpenFailedCount = 0;
    int32_t rewardedInterFailedCount = 0;
    bool isAdSkiped = false;

    static bool IsInternetAvailable();
    void InitializeAdmobAdsSdk() { InitializeAds(); }
    void InitializeAds();
    void RequestAndShowAdmobBanner();
    void HideAdmobBanner();
    void RequestAndShowAdaptiveBanner();
    void ShowAdaptiveBanner();
    void HideAdaptiveBanner();
    void RequestAdmobOpenAppAd();
    void ShowOpenAppAdIfAvailable();
    bool IsAdmobAppopenReady() const;
    void ShowRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(Action RewardFuction, Action skipFunction,
                                    Action ClaimBtnFunction);
    void RequestAdmobRewardedInterstitial();
    bool IsRewardedInterstitialAdReady() const;
    // The countdown, then the rewarded interstitial.
    void ShowRewardInterstitialWithTimer(Action rewardFunction, Action SkipFunction,
                                         Action rewardBtnFunction);
    void SendPaidEvent(adnetwork::AdValue adValue, std::string adUnitIt);
    void FailedToLoadRewardedIntersitial();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ResolveUnits();
    void LoadBanner();
    void ShowLoadedBanner();
    void LoadAdaptive();
    void LoadAppOpen();
    Routine LoadInterstitialAfterBanner();
    Routine SwitchToMediationBanner();
    Routine AfterInitialization();
    Routine RevenueReport(adnetwork::AdValue adValue, std::string unit);
    Routine CompleteRoutine(float delay);
    Routine SkipRoutine(float delay);
    Routine ClearRoutine(float delay);
    Routine Countdown(Action rewardFunction, Action SkipFunction, Action rewardBtnFunction);
    void SkipHandler(const Action& skip);
    void ClaimHandler(const Action& claim);
    static void ShowObject(const Ref<SceneObject>& o, bool show);
    bool initializing_ = false;
    static inline Ref<AdmobAdsManager> instance_;
};

}  // namespace peekaro
