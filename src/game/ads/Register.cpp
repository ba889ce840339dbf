/*
 * Makes the ad components and their enums known to the serializer under fixed strings. One call
 * first registers the engine, remote and ad service groups, then the three enums, then six
 * component types, each through a builder that pairs a string with a member pointer. Fields are
 * the values the serializer can reach by name and operations are the methods that can be called by
 * name; members left out are reachable from C++ alone. The compiler checks the pointers but not
 * the strings, so a misspelt string still builds.
 */
#include "game/ads/Register.h"

#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/EnumRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"
#include "engine/tween/Register.h"
#include "engine/ui/Register.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsConfigManager.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/ScreenAdsHandler.h"
#include "game/ads/SplashDemo.h"
#include "game/remote/Register.h"
#include "services/ads/Register.h"

namespace peekaro {

void RegisterGameAds() {
    static bool done = false;
    if (done) return;
    // Set before the other groups are called, so that a call coming back here from one of them
    // returns at once instead of recursing. Later calls then do nothing.
    done = true;
    // The groups this subsystem builds on come before its own types, so a caller needs this one
    // call and not a list of its own.
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineRender();
    RegisterEngineSerialize();
    RegisterEngineStorage();
    RegisterEngineTween();
    RegisterEngineUi();
    RegisterGameRemote();
    RegisterServicesAds();
    using serialize::RegisterEnum;
    // Strings are tied to enumerators and not to numbers, so reordering the enum leaves the names
    // valid. A new enumerator needs an entry here before it can be named. TestAds is also what
    // MaxMediationManager starts with until it is configured.
    RegisterEnum<AdsType>("AdsType",
                          {{"TestAds", AdsType::TestAds}, {"LiveAds", AdsType::LiveAds}});
    // These are the positions the configuration uses. MaxMediationManager stores its own in
    // mediation::BannerPosition and mediation::AdViewPosition, so a position added here also needs
    // a counterpart on that side.
    RegisterEnum<BannerPositions>("BannerPositions",
                                  {{"TopCenter", BannerPositions::TopCenter},
                                   {"TopLeft", BannerPositions::TopLeft},
                                   {"TopRight", BannerPositions::TopRight},
                                   {"Center", BannerPositions::Center},
                                   {"BottomCenter", BannerPositions::BottomCenter},
                                   {"BottomLeft", BannerPositions::BottomLeft},
                                   {"BottomRight", BannerPositions::BottomRight}});
    // The value picks the branch in ScreenAdsHandler::ScreenStart, and so which interstitial is
    // asked for and whether a banner follows. A new screen needs an entry here and a case there;
    // without the case, entering that screen asks for no ad.
    RegisterEnum<screenName>("screenName", {{"mainMenu", screenName::mainMenu},
                                            {"modeSelection", screenName::modeSelection},
                                            {"levelSelection", screenName::levelSelection},
                                            {"gamePlay", screenName::gamePlay}});

    // A dontTouchTime set through this field lasts only until the screen starts, because
    // ScreenStart writes 10 or a larger remote value over it. timerText may stay empty, as the
    // handler tests it before use. The routine handle and the started flag are run-time state and
    // are left out. NextBtnOnLevelSelection and BackBtnOnLevelSelection change screenName and run
    // the screen start again, so calling either can show an interstitial.
    serialize::ComponentTypeBuilder<ScreenAdsHandler>("ScreenAdsHandler")
        .Field("screenName", &ScreenAdsHandler::screenName)
        .Field("dontTouchTime", &ScreenAdsHandler::dontTouchTime)
        .Field("timerText", &ScreenAdsHandler::timerText)
        .Operation("NextBtnOnLevelSelection", &ScreenAdsHandler::NextBtnOnLevelSelection)
        .Operation("BackBtnOnLevelSelection", &ScreenAdsHandler::BackBtnOnLevelSelection)
        .Operation("PauseGameTenSecAd", &ScreenAdsHandler::PauseGameTenSecAd)
        .Operation("resumeTenSecAds", &ScreenAdsHandler::resumeTenSecAds)
        .Operation("playerInterstaitial", &ScreenAdsHandler::playerInterstaitial);

    // The ad units and switches are registered on this component and not on MaxMediationManager,
    // which has members of the same name for several of them, such as maxBannerId and useBannerAd,
    // and receives its values from here. A new setting for the mediation adapter therefore needs a
    // field in this list as well as the hand-over. The two adapter references are fields too, so
    // they can be wired by name.
    serialize::ComponentTypeBuilder<AdsConfigManager>("AdsConfigManager")
        .Field("adType", &AdsConfigManager::adType)
        .Field("MaxSDKId", &AdsConfigManager::MaxSDKId)
        .Field("AdmobAppId", &AdsConfigManager::AdmobAppId)
        .Field("AdmobTestAppId", &AdsConfigManager::AdmobTestAppId)
        .Field("useAppOpenAd", &AdsConfigManager::useAppOpenAd)
        .Field("showAppOpenOnResume", &AdsConfigManager::showAppOpenOnResume)
        .Field("maxAppOpenId", &AdsConfigManager::maxAppOpenId)
        .Field("admobAppOpenId", &AdsConfigManager::admobAppOpenId)
        .Field("appOpenForegroundLoadingScreen", &AdsConfigManager::appOpenForegroundLoadingScreen)
        .Field("useBannerAd", &AdsConfigManager::useBannerAd)
        .Field("bannerPosition", &AdsConfigManager::bannerPosition)
        .Field("maxBannerId", &AdsConfigManager::maxBannerId)
        .Field("admobBannerId", &AdsConfigManager::admobBannerId)
        .Field("bannerBg", &AdsConfigManager::bannerBg)
        .Field("useAdaptiveAd", &AdsConfigManager::useAdaptiveAd)
        .Field("adaptivePosition", &AdsConfigManager::adaptivePosition)
        .Field("maxAdaptiveId", &AdsConfigManager::maxAdaptiveId)
        .Field("admobAdaptiveId", &AdsConfigManager::admobAdaptiveId)
        .Field("useInterstitialAd", &AdsConfigManager::useInterstitialAd)
        .Field("maxInterstitialId", &AdsConfigManager::maxInterstitialId)
        .Field("useRewardedInterstitialAd", &AdsConfigManager::useRewardedInterstitialAd)
        .Field("admobRewardedInterstitialId", &AdsConfigManager::admobRewardedInterstitialId)
        .Field("timerPanel", &AdsConfigManager::timerPanel)
        .Field("rewardedGrantedPanel", &AdsConfigManager::rewardedGrantedPanel)
        .Field("timerTxt", &AdsConfigManager::timerTxt)
        .Field("skipRewardedInterBtn", &AdsConfigManager::skipRewardedInterBtn)
        .Field("claimRewardBtn", &AdsConfigManager::claimRewardBtn)
        .Field("useRewardedVideoAd", &AdsConfigManager::useRewardedVideoAd)
        .Field("maxRewardedVideoId", &AdsConfigManager::maxRewardedVideoId)
        .Field("useNoInternetPanel", &AdsConfigManager::useNoInternetPanel)
        .Field("noInternetPanel", &AdsConfigManager::noInternetPanel)
        .Field("isLoadNextScene", &AdsConfigManager::isLoadNextScene)
        .Field("SceneName", &AdsConfigManager::SceneName)
        .Field("FirsttimeSceneName", &AdsConfigManager::FirsttimeSceneName)
        .Field("waitTime", &AdsConfigManager::waitTime)
        .Field("loadingScreen", &AdsConfigManager::loadingScreen)
        .Field("loadingFillBar", &AdsConfigManager::loadingFillBar)
        .Field("admobAdsManager", &AdsConfigManager::admobAdsManager)
        .Field("maxMediationManager", &AdsConfigManager::maxMediationManager)
        .Field("initializeMediationOnStart", &AdsConfigManager::initializeMediationOnStart)
        .Operation("CheckNetworkConnection", &AdsConfigManager::CheckNetworkConnection)
        .Operation("EnableDisableNoInternetPopup", &AdsConfigManager::EnableDisableNoInternetPopup)
        .Operation("DisableAppOpenLoading", &AdsConfigManager::DisableAppOpenLoading)
        .Operation("InitializedAdmobAds", &AdsConfigManager::InitializedAdmobAds)
        .Operation("InitializedMaxMediation", &AdsConfigManager::InitializedMaxMediation)
        .Operation("InitializedRemoteConfig", &AdsConfigManager::InitializedRemoteConfig);

    // The timer panel, granted panel, timer text and two button fields carry the same names as
    // fields of AdsConfigManager. They do not clash, since each builder binds its strings to its
    // own class, but they are separate members and setting one leaves the other unchanged. The
    // banner and app-open requests are not operations; the facade calls them directly.
    serialize::ComponentTypeBuilder<AdmobAdsManager>("AdmobAdsManager")
        .Field("simpleBanner", &AdmobAdsManager::simpleBanner)
        .Field("timerPanel", &AdmobAdsManager::timerPanel)
        .Field("rewardedGrantedPanel", &AdmobAdsManager::rewardedGrantedPanel)
        .Field("timerTxt", &AdmobAdsManager::timerTxt)
        .Field("skipRewardedInterBtn", &AdmobAdsManager::skipRewardedInterBtn)
        .Field("claimRewardBtn", &AdmobAdsManager::claimRewardBtn)
        .Operation("InitializeAds", &AdmobAdsManager::InitializeAds)
        .Operation("FailedToLoadRewardedIntersitial",
                   &AdmobAdsManager::FailedToLoadRewardedIntersitial);

    // Registers operations and no fields, so there is nothing to configure by name. The strings
    // repeat the method spellings exactly, as in ShowRewaredVideo and initFireBaseManullay;
    // renaming a method does not change its string, and whatever calls it by the old string keeps
    // working only while that string stays.
    serialize::ComponentTypeBuilder<SplashDemo>("SplashDemo")
        .Operation("ShowBanner", &SplashDemo::ShowBanner)
        .Operation("HideBanner", &SplashDemo::HideBanner)
        .Operation("ShowAdaptiveBanner", &SplashDemo::ShowAdaptiveBanner)
        .Operation("HideAdaptive", &SplashDemo::HideAdaptive)
        .Operation("ShowInterstitial", &SplashDemo::ShowInterstitial)
        .Operation("ShowRewaredVideo", &SplashDemo::ShowRewaredVideo)
        .Operation("ShowRewardedInterstitial", &SplashDemo::ShowRewardedInterstitial)
        .Operation("ShowAppOpen", &SplashDemo::ShowAppOpen)
        .Operation("initFireBaseManullay", &SplashDemo::initFireBaseManullay)
        .Operation("ShowMediationDebugger", &SplashDemo::ShowMediationDebugger);

    // Only the banner background is a field, because the remaining settings are handed over at run
    // time. InitializeAds is the single operation; InitializeMaxAdsSdk is a C++ forwarder to it.
    serialize::ComponentTypeBuilder<MaxMediationManager>("MaxMediationManager")
        .Field("simpleBannerBG", &MaxMediationManager::simpleBannerBG)
        .Operation("InitializeAds", &MaxMediationManager::InitializeAds);
}

}  // namespace peekaro
