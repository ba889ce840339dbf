/*
 * Copies the build's ad settings into the two back-ends on waking, then runs start-up as a
 * routine: loading bar, delayed mediation start, scene load, hand-over of interface objects and,
 * last, the foreground listener. Instance names the surviving copy, and a duplicate marks itself
 * in Awake so that its Start does nothing. On a return to the foreground, a chain of checks comes
 * before a four-second window, held in CanStilShowAppOpen, in which an app-open ad is requested.
 * The configuration fields must be filled before Awake, because the hand-over to the back-ends
 * happens there.
 */
#include "game/ads/AdsConfigManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {

namespace {

using P = AD_Placeholders;

bool Remote(P p) {
    return AdsRemoteValues::GetBool(p);
}

void ShowObject(const Ref<SceneObject>& o, bool show) {
    if (SceneObject* s = o.get()) s->SetActive(show);
}

}  // namespace

// Center is not translated: it returns current, the position the back-end already had. TopCenter
// gives Top whatever current is.
adnetwork::AdPosition AdNetworkBannerPosition(BannerPositions p, adnetwork::AdPosition current) {
    using A = adnetwork::AdPosition;
    switch (p) {
        case BannerPositions::TopCenter:
            return A::Top;
        case BannerPositions::TopLeft:
            return A::TopLeft;
        case BannerPositions::TopRight:
            return A::TopRight;
        case BannerPositions::Center:
            return current;
        case BannerPositions::BottomCenter:
            return A::Bottom;
        case BannerPositions::BottomLeft:
            return A::BottomLeft;
        case BannerPositions::BottomRight:
            return A::BottomRight;
    }
    // Reached only by a number outside the enumerators, such as 7 cast to BannerPositions.
    return current;
}

// Center is answered before the shared mapping, so the BottomLeft passed as its fallback comes
// back only for a value outside the enumeration. BottomCenter, for example, goes through the
// mapping and gives Bottom.
adnetwork::AdPosition AdNetworkLargeBannerPosition(BannerPositions p) {
    return p == BannerPositions::Center
               ? adnetwork::AdPosition::Center
               : AdNetworkBannerPosition(p, adnetwork::AdPosition::BottomLeft);
}

mediation::BannerPosition MediationBannerPosition(BannerPositions p,
                                                  mediation::BannerPosition current) {
    using B = mediation::BannerPosition;
    switch (p) {
        case BannerPositions::TopCenter:
            return B::TopCenter;
        case BannerPositions::TopLeft:
            return B::TopLeft;
        case BannerPositions::TopRight:
            return B::TopRight;
        case BannerPositions::Center:
            return current;
        case BannerPositions::BottomCenter:
            return B::BottomCenter;
        case BannerPositions::BottomLeft:
            return B::BottomLeft;
        case BannerPositions::BottomRight:
            return B::BottomRight;
    }
    return current;
}

// Passes an AdViewPosition where a BannerPosition is expected and returns the result as an
// AdViewPosition, so the two mediation types must stay interchangeable.
mediation::AdViewPosition MediationMRecPosition(BannerPositions p) {
    return p == BannerPositions::Center
               ? mediation::AdViewPosition::Centered
               : MediationBannerPosition(p, mediation::AdViewPosition::BottomLeft);
}

void AdsConfigManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A later scene brought a second copy of the ads object: the first one lives on.
        duplicate_ = true;
        // Destroys the scene object, not just this component. Returning straight after leaves
        // Instance pointing at the first copy and skips the hand-over.
        Destroy(sceneObject());
        return;
    }
    Instance = this;
    SceneObject* root = transform()->root()->sceneObject();
    // The root is what gets kept, so the parents of this object survive a scene change with it.
    if (!root->scene()->isPersistent()) DontDestroyOnLoad(root);
    // A reference assigned beforehand wins over the lookup. Both back-ends have to be resolved
    // before the hand-over, which skips one that is missing.
    if (!admobAdsManager) admobAdsManager = GetComponent<AdmobAdsManager>();
    if (!maxMediationManager) maxMediationManager = GetComponent<MaxMediationManager>();
    HandOverConfiguration();
}

// Use flags are only ever set to true here. A format that is off in this configuration leaves the
// back-end's flag, identifier and position as they were.
void AdsConfigManager::HandOverConfiguration() {
    if (AdmobAdsManager* admob = admobAdsManager.get()) {
        admob->AdsType = adType;
        if (useAppOpenAd) {
            admob->admobAppOpenId = admobAppOpenId;
            admob->useAppOpenAd = true;
        }
        if (useBannerAd) {
            admob->admobBannerId = admobBannerId;
            admob->useBannerAd = true;
            // The back-end's present position goes in as the fallback, so a configured Center
            // keeps it.
            admob->bannerPosition = AdNetworkBannerPosition(bannerPosition, admob->bannerPosition);
        }
        if (useAdaptiveAd) {
            admob->admobAdaptiveId = admobAdaptiveId;
            admob->useAdaptiveAd = true;
            admob->adaptiveBannerPosition = AdNetworkLargeBannerPosition(adaptivePosition);
        }
        if (useRewardedInterstitialAd) {
            admob->admobRewardedInterstitialId = admobRewardedInterstitialId;
            admob->useRewardedInterstitialAd = true;
        }
    }
    if (MaxMediationManager* max = maxMediationManager.get()) {
        max->adType = adType;
        max->maxSdkKey = MaxSDKId;
        if (useAppOpenAd) {
            max->appOpenId = maxAppOpenId;
            max->useAppOpenAd = true;
        }
        if (useBannerAd) {
            max->maxBannerId = maxBannerId;
            max->useBannerAd = true;
            max->bannerPos = MediationBannerPosition(bannerPosition, max->bannerPos);
        }
        if (useAdaptiveAd) {
            max->mrecAdUnitId = maxAdaptiveId;
            max->useAdaptiveAd = true;
            max->mRecPos = MediationMRecPosition(adaptivePosition);
        }
        // Interstitials and rewarded videos go to the mediation back-end alone, just as the
        // rewarded interstitial goes to the ad network back-end alone.
        if (useInterstitialAd) {
            max->maxInterstitialId = maxInterstitialId;
            max->useInterstitialAd = true;
        }
        if (useRewardedVideoAd) {
            max->rewardedVideoId = maxRewardedVideoId;
            max->useRewardedVideoAd = true;
        }
    }
}

void AdsConfigManager::Start() {
    if (duplicate_) return;
    StartRoutine(StartRoutineSequence());
}

Routine AdsConfigManager::StartRoutineSequence() {
    if (loadingScreen) {
        if (loadingFillBar) loadingFillBar->fillAmount = 0;
        loadingScreen->SetActive(true);
    }
    if (initializeMediationOnStart) {
        // As the analytics start-up does: the mediation SDK starts only with a connection.
        Ref<AdsConfigManager> self(this);
        // The call runs 0.4 seconds later, when this component may be gone, so the captured
        // reference is tested before use.
        Invoke(
            "InitializedMaxMediation",
            [self] {
                if (self && Orvo_AdsManager::IsInternetAvailable()) self->InitializedMaxMediation();
            },
            0.4f);
    }
    // Longer than the 0.4 second delay above, so the mediation attempt is due before the scene
    // load is requested.
    co_await Seconds(0.6f);
    // On the first run the key is absent and FirsttimeSceneName replaces SceneName. The key is
    // written at once, so later runs keep the configured SceneName.
    if (!Prefs::HasKey("GamePlayFirstTime")) {
        SceneName = FirsttimeSceneName;
        Prefs::SetInt("GamePlayFirstTime", 1);
    }
    // LoadScene only starts another routine, so this one carries on with its own wait while the
    // bar fills. With the default waitTime of 5, the hand-over below normally comes before the
    // scene load.
    if (isLoadNextScene && !SceneName.empty()) LoadScene(SceneName, waitTime);
    co_await RealSeconds(2.0f);
    if (AdsRemoteValues::HasManager() && Remote(P::canShowBanner) && bannerBg) {
        // The strip goes to one back-end only, the one this remote value picks for banners.
        if (Remote(P::useAdomobBanner)) {
            if (admobAdsManager) admobAdsManager->simpleBanner = bannerBg;
        } else if (maxMediationManager) {
            maxMediationManager->simpleBannerBG = bannerBg;
        }
        if (Remote(P::canShowRewardedInterstitial) && useRewardedInterstitialAd) {
            if (AdmobAdsManager* admob = admobAdsManager.get()) {
                // Copied one by one and only when set, so an unassigned reference does not erase
                // what the back-end already holds.
                if (timerPanel) admob->timerPanel = timerPanel;
                if (rewardedGrantedPanel) admob->rewardedGrantedPanel = rewardedGrantedPanel;
                if (timerTxt) admob->timerTxt = timerTxt;
                if (skipRewardedInterBtn) admob->skipRewardedInterBtn = skipRewardedInterBtn;
                if (claimRewardBtn) admob->claimRewardBtn = claimRewardBtn;
            }
        }
    }
    // Listening starts last, so a foreground change during the waits above brings no app-open ad.
    // The flag guards against a second registration and tells OnDestroy whether there is a
    // listener to remove.
    if (showAppOpenOnResume && !subscribed_) {
        Ref<AdsConfigManager> self(this);
        appStateListener_ = adsim::AppStateEventNotifier::AppStateChanged.AddListener(
            [self](adsim::AppState state) {
                if (self) self->OnAppStateChanged(state);
            });
        subscribed_ = true;
    }
}

void AdsConfigManager::OnDestroy() {
    if (subscribed_)
        adsim::AppStateEventNotifier::AppStateChanged.RemoveListener(appStateListener_);
    subscribed_ = false;
    // Only the holder clears Instance; a duplicate being destroyed must leave the first copy
    // registered.
    if (Instance.get() == this) Instance.reset();
}

void AdsConfigManager::LoadScene(std::string sceneName, float Time) {
    StartRoutine(LoadSceneRoutine(std::move(sceneName), Time));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the wait. The bar shows elapsed time, not loading progress: it
// fills evenly over the same time as the wait that precedes the load.
Routine AdsConfigManager::LoadSceneRoutine(std::string sceneName, float time) {
    if (ui::Image* fill = loadingFillBar.get()) {
        fill->fillAmount = 0;
        tween::Fill(fill, 1.0f, time).SetEase(Ease::Linear);
    }
    co_await Seconds(time);
    Engine::Current().scenes().LoadSceneAsync(sceneName, LoadSceneMode::Single);
}

void AdsConfigManager::CheckNetworkConnection() {
    // The remote value and the local setting must both allow the panel.
    if (!(Remote(P::useNoInternetPanel) && useNoInternetPanel)) return;
    StartRoutine(NetworkWatch());
}

// Polls every 0.6 seconds, showing the panel until both connection checks pass, then hides it and
// ends. A connection lost after that is noticed only if CheckNetworkConnection is called again.
Routine AdsConfigManager::NetworkWatch() {
    co_await Seconds(0.2f);
    while (true) {
        if (Device::internetReachability() != NetworkReachability::NotReachable &&
            Orvo_AdsManager::IsInternetAvailable()) {
            EnableDisableNoInternetPopup(false);
            co_return;
        }
        EnableDisableNoInternetPopup(true);
        co_await Seconds(0.6f);
    }
}

void AdsConfigManager::EnableDisableNoInternetPopup(bool status) {
    ShowObject(noInternetPanel, status);
}

// Closes the window early but leaves its routine running; that routine later sets the same two
// values again, unless a new window has stopped it first.
void AdsConfigManager::DisableAppOpenLoading() {
    CanStilShowAppOpen = false;
    ShowObject(appOpenForegroundLoadingScreen, false);
}

void AdsConfigManager::InitializedAdmobAds() {
    // Does nothing without a back-end or once it reports itself initialised.
    // InitializedMaxMediation follows the same rule.
    if (AdmobAdsManager* admob = admobAdsManager.get(); admob && !admob->isAdmobInitialized)
        admob->InitializeAds();
}

void AdsConfigManager::InitializedMaxMediation() {
    if (MaxMediationManager* max = maxMediationManager.get(); max && !max->isMaxSdkInitialized)
        max->InitializeAds();
}

void AdsConfigManager::InitializedRemoteConfig() {
    if (!AdsRemoteValues::IsInitialized()) AdsRemoteValues::StartInitialization();
}

void AdsConfigManager::OnAppStateChanged(adsim::AppState state) {
    if (state != adsim::AppState::Foreground) return;
    AdmobAdsManager* admob = admobAdsManager.get();
    MaxMediationManager* max = maxMediationManager.get();
    // One initialised back-end is enough, and a missing one counts as not initialised.
    const bool initialised =
        (admob && admob->isAdmobInitialized) || (max && max->isMaxSdkInitialized);
    if (!initialised) return;
    if (!AdsRemoteValues::HasManager() || !Remote(P::canShowAppOpenOnResume)) return;
    if (!((admob && admob->appOpenFlagAdmob) || (max && max->appOpenFlagMax))) return;
    const bool fullScreenShowing =
        (admob && admob->rewardedInterstitialViewState == AdsViewState::IsShowing) ||
        (max && (max->InterstitialViewState == AdViewState::IsShowing ||
                 max->RewardedViewState == AdViewState::IsShowing));
    // An app-open ad over one already up would be a second full-screen ad at once.
    const bool appOpenShowing =
        (admob && admob->admobOpenAppViewState == AdsViewState::IsShowing) ||
        (max && max->AppOpenViewState == AdViewState::IsShowing);
    if (fullScreenShowing || appOpenShowing) return;
    // Flag and cover are set before the request, so both are in place if the ad appears during the
    // call.
    CanStilShowAppOpen = true;
    ShowObject(appOpenForegroundLoadingScreen, true);
    // A leftover routine would cut the new window short. With returns at 0 and 3 seconds, the
    // first routine would clear the flag at 4, one second into the second window; stopped here,
    // the second lasts until 7.
    if (appOpenWindow_.IsRunning()) StopRoutine(appOpenWindow_);
    appOpenWindow_ = StartRoutine(AppOpenWindow());
    Orvo_AdsManager::ShowAppOpen();
}

// Removes the cover even when no ad has come, since otherwise it would stay over the game.
Routine AdsConfigManager::AppOpenWindow() {
    co_await Seconds(4.0f);
    CanStilShowAppOpen = false;
    ShowObject(appOpenForegroundLoadingScreen, false);
}

}  // namespace peekaro
