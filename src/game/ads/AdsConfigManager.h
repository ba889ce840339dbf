#pragma once
// The build's advertising configuration, on the long-lived ads object beside the two ad
// back-ends: test or live units, which formats are used, their unit identifiers and positions,
// and the interface objects of the ads (banner background, countdown panel, no-internet panel,
// loading screens). When created it hands the configuration to both back-ends; its start
// routine shows the start-up loading bar, loads the next scene, and from then on shows an
// app-open ad when the application returns to the foreground.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/MaxMediationManager.h"
#include "services/ads/SdkRelay.h"

namespace peekaro {

class AdsConfigManager : public Component {
  public:
    const char* TypeName() const override { return "AdsConfigManager"; }

    static inline Ref<AdsConfigManager> Instance;

    AdsType adType = AdsType::TestAds;
    std::string MaxSDKId;
    std::string AdmobAppId;
    std::string AdmobTestAppId = "ca-app-pub-3940256099942544~3347511713";

    bool useAppOpenAd = false, showAppOpenOnResume = false;
    std::string maxAppOpenId, admobAppOpenId;
    Ref<SceneObject> appOpenForegroundLoadingScreen;

    bool useBannerAd = false;
    BannerPositions bannerPosition = BannerPositions::TopCenter;
    std::string maxBannerId, admobBannerId;
    Ref<SceneObject> bannerBg;

    bool useAdaptiveAd = false;
    BannerPositions adaptivePosition = BannerPositions::BottomLeft;
    std::string maxAdaptiveId, admobAdaptiveId;

    bool useInterstitialAd = false;
    std::string maxInterstitialId;

    bool useRewardedInterstitialAd = false;
    std::string admobRewardedInterstitialId;
    Ref<SceneObject> timerPanel, rewardedGrantedPanel;
    Ref<ui::Text> timerTxt;
    Ref<ui::Button> skipRewardedInterBtn, claimRewardBtn;

    bool useRewardedVideoAd = false;
    std::string maxRewardedVideoId;

    bool useNoInternetPanel = false;
    Ref<SceneObject> noInternetPanel;

    bool isLoadNextScene = false;
    std::string SceneName, FirsttimeSceneName;
    float waitTime = 5;
    Ref<SceneObject> loadingScreen;
    Ref<ui::Image> loadingFillBar;

    Ref<AdmobAdsManager> admobAdsManager;
    Ref<MaxMediationManager> maxMediationManager;

    // True while a foreground app-open ad may still be shown.
    bool CanStilShowAppOpen = false;

    // The start-up hook of the mediation SDK, which the analytics start-up calls in the splash
    // scene; with this set, the start routine calls it itself once there is a connection.
    bool initializeMediationOnStart = false;

    void CheckNetworkConnection();
    void EnableDisableNoInternetPopup(bool status);
    void DisableAppOpenLoading();
    void LoadScene(std::string sceneName, float Time);
    void InitializedAdmobAds();
    void InitializedMaxMediation();
    void InitializedRemoteConfig();
    void OnAppStateChanged(adsim::AppState state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void HandOverConfiguration();
    Routine StartRoutineSequence();
    Routine LoadSceneRoutine(std::string sceneName, float time);
    Routine NetworkWatch();
    Routine AppOpenWindow();
    RoutineHandle appOpenWindow_;
    ListenerId appStateListener_ = 0;
    bool subscribed_ = false;
    bool duplicate_ = false;
};

// The positions of the SDKs for a configured position (the adapters' own defaults where the
// position is Center and the format keeps its default there).
adnetwork::AdPosition AdNetworkBannerPosition(BannerPositions p, adnetwork::AdPosition current);
adnetwork::AdPosition AdNetworkLargeBannerPosition(BannerPositions p);
mediation::BannerPosition MediationBannerPosition(BannerPositions p,
                                                  mediation::BannerPosition current);
mediation::AdViewPosition MediationMRecPosition(BannerPositions p);

}  // namespace peekaro
