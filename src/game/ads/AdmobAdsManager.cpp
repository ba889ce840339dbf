/*
 * Drives four ad formats through one state value per format, moved between Idle, IsLoading,
 * IsLoaded and IsShowing by the request, show and hide methods and by SDK callbacks. Nothing loads
 * until InitializeAds has succeeded, and Start must have picked the unit ids by then.
 * Orvo_AdsManager::AdLoadPreference is a shared stage counter: a request returns early below its
 * stage, and the outcome of a banner or rewarded interstitial load can raise it and start the next
 * format. Short delayed calls link the steps, and callbacks that touch the component hold a Ref
 * and test it first, because they can run after it is gone.
 */
#include "game/ads/AdmobAdsManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsConfigManager.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {

namespace {

using P = AD_Placeholders;
using adnetwork::AdRequest;

bool Remote(P p) {
    return AdsRemoteValues::GetBool(p);
}

// The attribution SDK's name of this ad network as the source of revenue.
constexpr const char* kAttributionNetwork = "GoogleAdMob";

// Without a config manager the answer is false, so a loaded app-open ad is held back rather than
// shown.
bool CanStillShowAppOpen() {
    AdsConfigManager* config = AdsConfigManager::Instance.get();
    return config && config->CanStilShowAppOpen;
}

}  // namespace

// Normally Awake has already set instance_. The search covers a call made before that, and it also
// moves the found object's root to the persistent scene unless it is there already, so the manager
// survives a scene change. The result is null when there is no engine or no such component.
AdmobAdsManager* AdmobAdsManager::Instance() {
    if (!instance_ && Engine::CurrentOrNull()) {
        if (auto* found = FindObjectOfType<AdmobAdsManager>()) {
            instance_ = found;
            SceneObject* root = found->transform()->root()->sceneObject();
            if (!root->scene()->isPersistent()) DontDestroyOnLoad(root);
        }
    }
    return instance_.get();
}

bool AdmobAdsManager::IsInternetAvailable() {
    return Orvo_AdsManager::IsInternetAvailable();
}

// An unset or destroyed object is ignored, so the optional panels and the banner backdrop need no
// check at the call sites.
void AdmobAdsManager::ShowObject(const Ref<SceneObject>& o, bool show) {
    if (SceneObject* s = o.get()) s->SetActive(show);
}

// The first component to wake becomes the instance. A later duplicate removes only itself as a
// component, not the scene object it sits on.
void AdmobAdsManager::Awake() {
    if (!instance_) {
        instance_ = this;
    } else if (instance_.get() != this) {
        Destroy(this);
    }
}

void AdmobAdsManager::Start() {
    ResolveUnits();
}

void AdmobAdsManager::OnDestroy() {
    // A duplicate destroyed by Awake also passes through here, so the shared reference is cleared
    // only by the component that owns it.
    if (instance_.get() == this) instance_.reset();
    if (admobBannerView) admobBannerView->Destroy();
    if (adaptiveBannerView) adaptiveBannerView->Destroy();
}

// Copies the ids once, from Start. AdsType and the configured ids must be filled in before that,
// since a later change does not reach the ids used for loading unless this runs again.
void AdmobAdsManager::ResolveUnits() {
    if (AdsType == ::peekaro::AdsType::TestAds) {
        bannerId = kTestBannerId;
        adaptiveId = kTestAdaptiveId;
        openAppAdsId = kTestAppOpenId;
        rewardedInterstitialId = kTestRewardedInterstitialId;
    } else {
        bannerId = admobBannerId;
        adaptiveId = admobAdaptiveId;
        openAppAdsId = admobAppOpenId;
        rewardedInterstitialId = admobRewardedInterstitialId;
    }
}

// ---- initialisation ----

void AdmobAdsManager::InitializeAds() {
    if (isAdmobInitialized) {
        log::Info("Admob_AlReady_Initializes");
        return;
    }
    // This test comes before initializing_ is set, so a call refused by the flag leaves no trace
    // and a later call can still start the SDK.
    if (Remote(P::hideAllAds)) return;
    // A second call while the SDK starts would run the start-up below twice.
    if (initializing_) return;
    initializing_ = true;
    Ref<AdmobAdsManager> self(this);
    adnetwork::MobileAds::Initialize([self](adnetwork::InitializationStatus) {
        AdmobAdsManager* m = self.get();
        if (!m) return;
        // From here on isAdmobInitialized takes over as the guard against a second start; both
        // change within this one callback.
        m->initializing_ = false;
        log::Info("Admob_Initialized");
        // The steps are staggered from this moment: attribution after 0.1 s, the
        // app-open-on-resume decision after 0.2 s and messaging after 0.5 s.
        m->StartRoutine(m->AfterInitialization());
        m->isAdmobInitialized = true;
        m->Invoke(
            "InitMessaging", [] { AdsAnalytics::InitializeMessaging(); }, 0.5f);
        m->Invoke(
            "InitAttribution",
            [] {
                log::Info("InitAppsFlyer");
                AdsAnalytics::StartAttribution();
            },
            0.1f);
        // Both flags must be true before StartRequestAds, because the request methods of this
        // class return at once while isAdmobInitialized is false, and the app-open request needs
        // appOpenFlagAdmob as well.
        m->appOpenFlagAdmob = true;
        Orvo_AdsManager::StartRequestAds();
    });
}

Routine AdmobAdsManager::AfterInitialization() {
    co_await Seconds(0.2f);
    // HasManager is tested first, so the three flags are read only once there is a manager for the
    // remote values. If one of them is off, useAppOpenOnResume keeps its value and closing an
    // app-open ad does not queue another.
    if (AdsRemoteValues::HasManager() && Remote(P::canShowAppOpenOnResume) &&
        Remote(P::useAdmobAppOpen) && Remote(P::canShowAppOpen))
        useAppOpenOnResume = true;
}

// ---- standard banner ----

void AdmobAdsManager::RequestAndShowAdmobBanner() {
    // The banner is the first format in the chain, so stage 0 is enough here, while the rewarded
    // interstitial needs 2 and the large banner and app-open ad need 4.
    if (Orvo_AdsManager::AdLoadPreference < 0 || !isAdmobInitialized || !IsInternetAvailable())
        return;
    if (bannerId.empty()) {
        log::Info("Admob_banner_Id_Not_Found");
        return;
    }
    if (!useBannerAd) {
        log::Info("Not_Use_banner_Ad");
        return;
    }
    // For a banner, IsLoaded means loaded but hidden, so it can be shown again without a new load.
    // In IsLoading and IsShowing the call does nothing, which makes repeated calls harmless.
    if (admobBannerViewState == AdsViewState::Idle) {
        log::Info(std::string("admob after return") + StateName(admobBannerViewState));
        LoadBanner();
    } else if (admobBannerViewState == AdsViewState::IsLoaded) {
        ShowLoadedBanner();
    }
}

void AdmobAdsManager::LoadBanner() {
    // An existing view blocks a second one. The failure listener below therefore has to reset the
    // pointer, or its retry would stop here.
    if (admobBannerView) return;
    admobBannerView =
        adnetwork::BannerView::Create(bannerId, adnetwork::kBannerSize, bannerPosition);
    Ref<AdmobAdsManager> self(this);
    admobBannerView->OnBannerAdLoaded.AddListener([self] {
        AdmobAdsManager* m = self.get();
        if (!m) return;
        // The first banner result moves the stage from 0 to 1 and starts the interstitial. Later
        // loads find the stage at 1 or above and leave the chain alone.
        if (Orvo_AdsManager::AdLoadPreference <= 0) {
            Orvo_AdsManager::AdLoadPreference = 1;
            m->StartRoutine(m->LoadInterstitialAfterBanner());
        }
        // The state skips IsLoaded because a freshly loaded banner is treated as visible at once;
        // no Show call follows.
        m->admobBannerViewState = AdsViewState::IsShowing;
        ShowObject(m->simpleBanner, true);
        m->bannerAttempts = 0;
    });
    admobBannerView->OnBannerAdLoadFailed.AddListener([self](adnetwork::LoadAdError) {
        AdmobAdsManager* m = self.get();
        if (!m) return;
        // Idle and an empty pointer are both needed for the retry: the first selects the loading
        // branch of RequestAndShowAdmobBanner, the second lets LoadBanner create a new view.
        m->admobBannerViewState = AdsViewState::Idle;
        if (m->admobBannerView) m->admobBannerView->Destroy();
        m->admobBannerView.reset();
        ShowObject(m->simpleBanner, false);
        ++m->bannerAttempts;
        // Failures 1 and 2 each retry after one second. Failure 3 makes the count 3 and falls
        // through to the mediation banner. Only a successful load resets the count, so a further
        // failure after that goes straight to mediation.
        if (m->bannerAttempts <= 2) {
            m->Invoke(
                "RequestAndShowAdmobBanner",
                [self] {
                    if (self) self->RequestAndShowAdmobBanner();
                },
                1.0f);
            return;
        }
        m->StartRoutine(m->SwitchToMediationBanner());
        // Giving up on the banner advances the stage just as a success does, otherwise the formats
        // behind it would wait for a banner that never came.
        if (Orvo_AdsManager::AdLoadPreference <= 0) {
            Orvo_AdsManager::AdLoadPreference = 1;
            m->StartRoutine(m->LoadInterstitialAfterBanner());
        }
    });
    admobBannerView->OnAdFullScreenContentOpened.AddListener([self] {
        if (self) self->admobBannerViewState = AdsViewState::IsShowing;
    });
    admobBannerView->OnAdFullScreenContentClosed.AddListener([self] {
        if (!self) return;
        self->admobBannerViewState = AdsViewState::Idle;
        ShowObject(self->simpleBanner, false);
    });
    admobBannerView->OnAdPaid.AddListener([self](adnetwork::AdValue value) {
        if (self) self->SendPaidEvent(value, self->bannerId);
    });
    // Set before LoadAd, so that a result delivered during the call is not overwritten with
    // IsLoading. The listeners are attached before it for the same reason.
    admobBannerViewState = AdsViewState::IsLoading;
    admobBannerView->LoadAd(AdRequest{});
}

Routine AdmobAdsManager::LoadInterstitialAfterBanner() {
    co_await Seconds(0.2f);
    log::Info("loadInterByAdmobbanner");
    Orvo_AdsManager::LoadInterstaitial();
}

Routine AdmobAdsManager::SwitchToMediationBanner() {
    co_await Seconds(0.2f);
    // The flag is switched off before the facade is asked for a banner, so the new choice is
    // already in place when ShowBanner runs 0.2 s later.
    AdsRemoteValues::SetCustomBoolPlaceholder(P::useAdomobBanner, false);
    co_await Seconds(0.2f);
    Orvo_AdsManager::ShowBanner();
}

void AdmobAdsManager::ShowLoadedBanner() {
    if (admobBannerViewState != AdsViewState::IsLoaded || !admobBannerView) return;
    admobBannerViewState = AdsViewState::IsShowing;
    admobBannerView->Show();
    ShowObject(simpleBanner, true);
    log::Info("admobBannerShowing");
}

// Acts only on a visible banner and keeps its view. The state returns to IsLoaded, from which
// ShowLoadedBanner can bring the same banner back.
void AdmobAdsManager::HideAdmobBanner() {
    if (admobBannerViewState != AdsViewState::IsShowing || !admobBannerView) return;
    admobBannerViewState = AdsViewState::IsLoaded;
    admobBannerView->Hide();
    ShowObject(simpleBanner, false);
}

// ---- large banner ----

void AdmobAdsManager::RequestAndShowAdaptiveBanner() {
    if (Orvo_AdsManager::AdLoadPreference < 4 || !isAdmobInitialized || !IsInternetAvailable())
        return;
    if (admobAdaptiveId.empty()) {
        log::Info("Admob_admobAdaptive_Id_Not_Found");
        return;
    }
    if (!useAdaptiveAd) {
        log::Info("Not_Use_useAdaptive_Ad");
        return;
    }
    if (admobAdaptiveViewState == AdsViewState::Idle)
        LoadAdaptive();
    else if (admobAdaptiveViewState == AdsViewState::IsLoaded)
        ShowAdaptiveBanner();
}

void AdmobAdsManager::LoadAdaptive() {
    if (adaptiveBannerView) return;
    log::Info("new Adaptive");
    adaptiveBannerView = adnetwork::BannerView::Create(adaptiveId, adnetwork::kMediumRectangleSize,
                                                       adaptiveBannerPosition);
    Ref<AdmobAdsManager> self(this);
    adaptiveBannerView->OnBannerAdLoaded.AddListener([self] {
        AdmobAdsManager* m = self.get();
        if (!m) return;
        m->admobAdaptiveViewState = AdsViewState::IsShowing;
        // Honours a hide that arrived while the banner was loading. For example,
        // HideAdaptiveBanner during IsLoading only sets the flag; when the load ends, the state
        // becomes IsShowing, then IsLoaded, and the view is hidden. ShowAdaptiveBanner can later
        // reveal it without another load.
        if (m->forceHideAdaptive && m->adaptiveBannerView) {
            m->admobAdaptiveViewState = AdsViewState::IsLoaded;
            m->adaptiveBannerView->Hide();
        }
    });
    adaptiveBannerView->OnBannerAdLoadFailed.AddListener([self](adnetwork::LoadAdError) {
        if (self) self->admobAdaptiveViewState = AdsViewState::Idle;
    });
    adaptiveBannerView->OnAdFullScreenContentOpened.AddListener([self] {
        if (!self) return;
        self->admobAdaptiveViewState = AdsViewState::IsShowing;
        log::Info("Adaptive Banner view full screen content opened.");
    });
    adaptiveBannerView->OnAdFullScreenContentClosed.AddListener([self] {
        if (self) self->admobAdaptiveViewState = AdsViewState::Idle;
    });
    adaptiveBannerView->OnAdPaid.AddListener([self](adnetwork::AdValue value) {
        if (self) self->SendPaidEvent(value, self->adaptiveId);
    });
    admobAdaptiveViewState = AdsViewState::IsLoading;
    adaptiveBannerView->LoadAd(AdRequest{});
}

void AdmobAdsManager::ShowAdaptiveBanner() {
    log::Info(std::string("ShowAdaptive__") + StateName(admobAdaptiveViewState));
    // Cleared even when nothing can be shown yet. A show call during loading thus cancels an
    // earlier hide, and the banner stays visible once it arrives.
    forceHideAdaptive = false;
    if (admobAdaptiveViewState == AdsViewState::IsLoaded && adaptiveBannerView) {
        admobAdaptiveViewState = AdsViewState::IsShowing;
        adaptiveBannerView->Show();
        log::Info("admobAdaptiveShowing");
    }
}

void AdmobAdsManager::HideAdaptiveBanner() {
    log::Info("HideAdaptive");
    // The flag is also set for a visible banner, so a further load event on the same view would
    // hide it again instead of marking it as showing.
    if (admobAdaptiveViewState == AdsViewState::IsLoading ||
        admobAdaptiveViewState == AdsViewState::IsShowing)
        forceHideAdaptive = true;
    if (admobAdaptiveViewState == AdsViewState::IsShowing && adaptiveBannerView) {
        admobAdaptiveViewState = AdsViewState::IsLoaded;
        adaptiveBannerView->Hide();
    }
}

// ---- app-open ad ----

void AdmobAdsManager::RequestAdmobOpenAppAd() {
    if (Orvo_AdsManager::AdLoadPreference < 4 || !isAdmobInitialized || !appOpenFlagAdmob ||
        !IsInternetAvailable())
        return;
    if (admobAppOpenId.empty()) {
        log::Info("Admob_AppOpen_Id_Not_Found");
        return;
    }
    if (!useAppOpenAd) {
        log::Info("Not_Use_AppOpenAd_Ad");
        return;
    }
    if (!Remote(P::canShowAppOpen) || !Remote(P::useAdmobAppOpen) || Remote(P::hideAllAds)) return;
    // A request also leads to showing: a loaded ad is shown after 0.1 s, otherwise LoadAppOpen
    // starts a load that ends in the same show call.
    if (admobOpenAppViewState == AdsViewState::IsLoaded) {
        Ref<AdmobAdsManager> self(this);
        Invoke(
            "ShowOpenAppAdIfAvailable",
            [self] {
                if (self) self->ShowOpenAppAdIfAvailable();
            },
            0.1f);
        return;
    }
    LoadAppOpen();
}

void AdmobAdsManager::LoadAppOpen() {
    // Besides avoiding parallel loads, this keeps the Destroy below away from an ad that is loaded
    // or on screen.
    if (admobOpenAppViewState != AdsViewState::Idle) return;
    admobOpenAppViewState = AdsViewState::IsLoading;
    if (admobOpenAppView) admobOpenAppView->Destroy();
    admobOpenAppView.reset();
    log::Info("Loading the admob app open ad.");
    Ref<AdmobAdsManager> self(this);
    adnetwork::AppOpenAd::Load(
        openAppAdsId, AdRequest{},
        [self](std::shared_ptr<adnetwork::AppOpenAd> ad,
               std::optional<adnetwork::LoadAdError> error) {
            AdmobAdsManager* m = self.get();
            if (!m) return;
            if (error || !ad) {
                log::Info("app open ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string("no ad")));
                m->admobOpenAppViewState = AdsViewState::Idle;
                ++m->appOpenFailedCount;
                if (m->appOpenFailedCount >= 4) log::Info("admobAppOpenFailedToloadThreeTimes");
                return;
            }
            log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
            m->admobOpenAppView = ad;
            m->admobOpenAppViewState = AdsViewState::IsLoaded;
            ad->OnAdPaid.AddListener([self](adnetwork::AdValue value) {
                if (self) self->SendPaidEvent(value, self->openAppAdsId);
            });
            ad->OnAdImpressionRecorded.AddListener(
                [] { log::Info("App open ad recorded an impression."); });
            ad->OnAdClicked.AddListener([] { log::Info("App open ad was clicked."); });
            // The listeners are attached to the ad object itself, so each newly loaded ad needs
            // its own set.
            ad->OnAdFullScreenContentOpened.AddListener([self] {
                if (!self) return;
                self->admobOpenAppViewState = AdsViewState::IsShowing;
                log::Info("App open ad full screen content opened.");
            });
            ad->OnAdFullScreenContentClosed.AddListener([self] {
                AdmobAdsManager* a = self.get();
                if (!a) return;
                a->admobOpenAppViewState = AdsViewState::Idle;
                log::Info("App open ad full screen content closed.");
                // With the resume option on, a new request follows two seconds after closing, and
                // the banner that was hidden for the ad is asked for again.
                if (a->useAppOpenOnResume) {
                    a->Invoke(
                        "RequestAdmobOpenAppAd",
                        [self] {
                            if (self) self->RequestAdmobOpenAppAd();
                        },
                        2.0f);
                    Orvo_AdsManager::ShowBanner();
                    if (AdsConfigManager* config = AdsConfigManager::Instance.get())
                        config->DisableAppOpenLoading();
                }
            });
            ad->OnAdFullScreenContentFailed.AddListener([self](adnetwork::AdError e) {
                // Back to Idle, so the next request loads a fresh ad instead of trying this one
                // again.
                if (!self) return;
                self->admobOpenAppViewState = AdsViewState::Idle;
                log::Info("App open ad failed to open full screen content with error : " +
                          e.ToString());
            });
            m->Invoke(
                "ShowOpenAppAdIfAvailable",
                [self] {
                    if (self) self->ShowOpenAppAdIfAvailable();
                },
                0.2f);
        });
}

void AdmobAdsManager::ShowOpenAppAdIfAvailable() {
    // With no ad ready, the call turns into a request 0.2 s later. That request applies the stage,
    // network and remote flag checks again, so it may still end without a load.
    if (admobOpenAppViewState != AdsViewState::IsLoaded || !admobOpenAppView) {
        Ref<AdmobAdsManager> self(this);
        Invoke(
            "RequestAdmobOpenAppAd",
            [self] {
                if (self) self->RequestAdmobOpenAppAd();
            },
            0.2f);
        return;
    }
    // A refusal leaves the state at IsLoaded and keeps the ad, so a later call can still show it.
    if (!CanStillShowAppOpen()) return;
    Orvo_AdsManager::HideBanner();
    Orvo_AdsManager::HideAdaptiveBanner();
    // Marked before Show, so a second call arriving before the opened event does not show the same
    // ad twice.
    admobOpenAppViewState = AdsViewState::IsShowing;
    admobOpenAppView->Show();
    log::Info("admobAppOpenShowing");
}

bool AdmobAdsManager::IsAdmobAppopenReady() const {
    return admobOpenAppViewState == AdsViewState::IsLoaded;
}

// ---- rewarded interstitial ----

void AdmobAdsManager::RequestAdmobRewardedInterstitial() {
    if (Orvo_AdsManager::AdLoadPreference < 2 || !isAdmobInitialized || !IsInternetAvailable())
        return;
    if (rewardedInterstitialId.empty()) {
        log::Info("Admob_rewardedInterstitial_Id_Not_Found");
        return;
    }
    if (!useRewardedInterstitialAd) {
        log::Info("Not_Use_RewardedInterstitial_Ad");
        return;
    }
    // Only Idle may load. The previous ad is destroyed just below, which must not happen to one
    // that is loading, waiting or on screen.
    if (rewardedInterstitialViewState != AdsViewState::Idle) return;
    if (rewardedInterstitialView) rewardedInterstitialView->Destroy();
    rewardedInterstitialView.reset();
    rewardedInterstitialViewState = AdsViewState::IsLoading;
    Ref<AdmobAdsManager> self(this);
    adnetwork::RewardedInterstitialAd::Load(
        rewardedInterstitialId, AdRequest{},
        [self](std::shared_ptr<adnetwork::RewardedInterstitialAd> ad,
               std::optional<adnetwork::LoadAdError> error) {
            AdmobAdsManager* m = self.get();
            if (!m) return;
            if (error || !ad) {
                m->rewardedInterstitialViewState = AdsViewState::Idle;
                // A failed load counts as a skip: if a caller's skip action is still pending, it
                // runs after 0.2 s; otherwise the routine only clears.
                m->StartRoutine(m->SkipRoutine(0.2f));
                ++m->rewardedInterFailedCount;
                if (m->rewardedInterFailedCount >= 4)
                    log::Info("admobRewardedInterFailedToloadThreeTimes");
                return;
            }
            // The request needed stage 2, so the usual step here is from 2 to 3, which starts the
            // rewarded video. At stage 3 or above the chain has already passed this point and is
            // not restarted.
            if (Orvo_AdsManager::AdLoadPreference <= 2) {
                Orvo_AdsManager::AdLoadPreference = 3;
                // This lambda must stay free of captures. The closure is a temporary that dies at
                // the end of the statement, while the coroutine resumes 0.2 s later and would read
                // captures from the dead object.
                m->StartRoutine([]() -> Routine {
                    co_await Seconds(0.2f);
                    log::Info("LoadRWD_By_RInter");
                    Orvo_AdsManager::RequestRewardVideo();
                }());
            }
            m->rewardedInterstitialView = ad;
            ad->OnAdFullScreenContentOpened.AddListener([self] {
                if (!self) return;
                self->rewardedInterstitialViewState = AdsViewState::IsShowing;
                Orvo_AdsManager::HideBanner();
                Orvo_AdsManager::HideAdaptiveBanner();
                log::Info("Rewarded interstitial ad full screen content opened.");
            });
            ad->OnAdFullScreenContentClosed.AddListener([self] {
                AdmobAdsManager* a = self.get();
                if (!a) return;
                a->rewardedInterstitialViewState = AdsViewState::Idle;
                // Closing starts the skip path even if a reward was earned, and the delays settle
                // which one wins. If both events come together, CompleteRoutine runs at 0.1 s and
                // empties both actions, so SkipRoutine finds nothing at 0.2 s. Without a reward,
                // the skip action is still there and runs.
                if (onRewardedInterstitialSkipAction) a->StartRoutine(a->SkipRoutine(0.2f));
                Orvo_AdsManager::ShowBanner();
                log::Info("Rewarded interstitial ad full screen content closed.");
            });
            ad->OnAdFullScreenContentFailed.AddListener([self](adnetwork::AdError) {
                AdmobAdsManager* a = self.get();
                if (!a) return;
                a->rewardedInterstitialViewState = AdsViewState::IsLoaded;
                // An ad that could not open also takes the skip path, so the caller gets an answer
                // instead of waiting for a close event.
                a->StartRoutine(a->SkipRoutine(0.2f));
            });
            ad->OnAdPaid.AddListener([self](adnetwork::AdValue value) {
                if (self) self->SendPaidEvent(value, self->rewardedInterstitialId);
            });
            m->rewardedInterstitialViewState = AdsViewState::IsLoaded;
        });
}

bool AdmobAdsManager::IsRewardedInterstitialAdReady() const {
    return rewardedInterstitialViewState == AdsViewState::IsLoaded && rewardedInterstitialView &&
           rewardedInterstitialView->CanShowAd();
}

void AdmobAdsManager::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialViewState == AdsViewState::IsLoaded && rewardedInterstitialView) {
        rewardedInterstitialViewState = AdsViewState::IsShowing;
        // This overload passes no reward handler and leaves the stored actions untouched. If no ad
        // is ready, it only requests one; unlike the app-open ad, a loaded rewarded interstitial
        // waits for another show call.
        rewardedInterstitialView->Show(nullptr);
        return;
    }
    Ref<AdmobAdsManager> self(this);
    Invoke(
        "RequestAdmobRewardedInterstitial",
        [self] {
            if (self) self->RequestAdmobRewardedInterstitial();
        },
        0.2f);
}

void AdmobAdsManager::ShowRewardedInterstitialAd(Action RewardFuction, Action skipFunction,
                                                 Action /*ClaimBtnFunction*/) {
    if (!IsInternetAvailable()) return;
    Ref<AdmobAdsManager> self(this);
    if (rewardedInterstitialViewState != AdsViewState::IsLoaded || !rewardedInterstitialView) {
        Invoke(
            "RequestAdmobRewardedInterstitial",
            [self] {
                if (self) self->RequestAdmobRewardedInterstitial();
            },
            0.2f);
        return;
    }
    // The actions are stored before Show because the reward and close callbacks look them up
    // there. They are static, so there is one pending pair for the whole program, and a new call
    // replaces it.
    onRewardedInterstitialCompleteAction = std::move(RewardFuction);
    onRewardedInterstitialSkipAction = std::move(skipFunction);
    rewardedInterstitialViewState = AdsViewState::IsShowing;
    rewardedInterstitialView->Show([self](adnetwork::Reward) {
        AdmobAdsManager* m = self.get();
        if (m && onRewardedInterstitialCompleteAction) m->StartRoutine(m->CompleteRoutine(0.1f));
    });
}

Routine AdmobAdsManager::CompleteRoutine(float delay) {
    co_await RealSeconds(delay);
    if (onRewardedInterstitialCompleteAction) {
        // The action is moved to a local and both slots are emptied before it runs, so the skip
        // action can no longer fire for this ad. The explicit null is needed because a moved-from
        // std::function has unspecified contents.
        Action complete = std::move(onRewardedInterstitialCompleteAction);
        onRewardedInterstitialCompleteAction = nullptr;
        onRewardedInterstitialSkipAction = nullptr;
        complete();
        ShowObject(rewardedGrantedPanel, true);
    }
    // The reload half a second later is accepted only from Idle, so the state is reset first.
    rewardedInterstitialViewState = AdsViewState::Idle;
    Ref<AdmobAdsManager> self(this);
    Invoke(
        "RequestAdmobRewardedInterstitial",
        [self] {
            if (self) self->RequestAdmobRewardedInterstitial();
        },
        0.5f);
    StartRoutine(ClearRoutine(0.2f));
}

Routine AdmobAdsManager::SkipRoutine(float delay) {
    co_await RealSeconds(delay);
    // The mirror image of CompleteRoutine: whichever of the two runs first empties both slots, so
    // a caller gets the reward or the skip, not both. With nothing pending, only the clearing
    // below remains.
    if (onRewardedInterstitialSkipAction) {
        Action skip = std::move(onRewardedInterstitialSkipAction);
        onRewardedInterstitialSkipAction = nullptr;
        onRewardedInterstitialCompleteAction = nullptr;
        skip();
        ShowObject(timerPanel, false);
    }
    StartRoutine(ClearRoutine(0.2f));
}

Routine AdmobAdsManager::ClearRoutine(float delay) {
    co_await RealSeconds(delay);
    onRewardedInterstitialCompleteAction = nullptr;
    onRewardedInterstitialSkipAction = nullptr;
}

// Lets outside code end a pending rewarded interstitial as skipped, through the same routine as a
// failed load.
void AdmobAdsManager::FailedToLoadRewardedIntersitial() {
    StartRoutine(SkipRoutine(0.2f));
}

void AdmobAdsManager::ShowRewardInterstitialWithTimer(Action rewardFunction, Action SkipFunction,
                                                      Action rewardBtnFunction) {
    StartRoutine(Countdown(std::move(rewardFunction), std::move(SkipFunction),
                           std::move(rewardBtnFunction)));
}

// The actions are taken by value so that they live in the coroutine frame. References would dangle
// after the first co_await, when the caller has returned.
Routine AdmobAdsManager::Countdown(Action rewardFunction, Action SkipFunction,
                                   Action rewardBtnFunction) {
    isAdSkiped = false;
    // If the text, the panel or the button is missing, the countdown is left out and the ad is
    // tried at once.
    if (timerTxt && timerPanel && skipRewardedInterBtn) {
        timerTxt->SetText("AD STARTING IN 5");
        timerPanel->SetActive(true);
        Ref<AdmobAdsManager> self(this);
        // The button is reused for each countdown, so the old listener goes first; otherwise one
        // click would also run the skip action of an earlier one.
        skipRewardedInterBtn->onClick.RemoveAllListeners();
        skipRewardedInterBtn->onClick.AddListener([self, SkipFunction] {
            if (self) self->SkipHandler(SkipFunction);
        });
        // The text starts at 5 and then shows 3, 2, 1 and 0, one second apart, so the ad comes
        // four seconds after the panel opens. The text is tested again after each wait because it
        // may have been destroyed meanwhile.
        for (const char* step :
             {"AD STARTING IN 3", "AD STARTING IN 2", "AD STARTING IN 1", "AD STARTING IN 0"}) {
            co_await RealSeconds(1.0f);
            if (timerTxt) timerTxt->SetText(step);
        }
    }
    // A click on skip does not stop the loop above; it runs to its end and the flag is read here.
    // SkipHandler has already called the action and hidden the panel, so nothing is left to do.
    if (isAdSkiped) co_return;
    if (IsInternetAvailable()) {
        // The claim button is wired before the ad starts, because CompleteRoutine opens the panel
        // as soon as the reward action has run.
        if (claimRewardBtn && rewardedGrantedPanel) {
            Ref<AdmobAdsManager> self(this);
            claimRewardBtn->onClick.RemoveAllListeners();
            claimRewardBtn->onClick.AddListener([self, rewardBtnFunction] {
                if (self) self->ClaimHandler(rewardBtnFunction);
            });
        }
        ShowRewardedInterstitialAd(rewardFunction, SkipFunction, rewardBtnFunction);
    } else {
        // Without a connection at the end of the countdown, the caller is answered as if the
        // player had skipped.
        SkipHandler(SkipFunction);
    }
    ShowObject(timerPanel, false);
}

// Runs the action it is given directly, without the stored static pair, since no ad has been shown
// at this point.
void AdmobAdsManager::SkipHandler(const Action& skip) {
    isAdSkiped = true;
    if (skip) skip();
    ShowObject(timerPanel, false);
}

void AdmobAdsManager::ClaimHandler(const Action& claim) {
    ShowObject(rewardedGrantedPanel, false);
    if (claim) claim();
    // Removing the listeners stops a second click from claiming again. It comes last because claim
    // refers to the action held inside the listener being removed.
    if (claimRewardBtn) claimRewardBtn->onClick.RemoveAllListeners();
}

// ---- revenue ----

void AdmobAdsManager::SendPaidEvent(adnetwork::AdValue adValue, std::string adUnitIt) {
    // The unit id travels by value into the coroutine, which still needs it after the SDK callback
    // has returned.
    StartRoutine(RevenueReport(adValue, std::move(adUnitIt)));
}

Routine AdmobAdsManager::RevenueReport(adnetwork::AdValue adValue, std::string unit) {
    co_await Seconds(0.6f);
    AdRevenueReport report;
    report.mediationNetwork = kAttributionNetwork;
    // The SDK gives the value in millionths of a currency unit: 2500 becomes 0.0025. The cast
    // through float rounds the amount to single precision, about seven significant digits, while
    // ecpm_payload below carries the unscaled number as text.
    report.revenue = static_cast<double>(static_cast<float>(adValue.Value / 1000000.0));
    report.currency = "USD";
    report.additional["ad_unit"] = unit;
    report.additional["ad_type"] = adnetwork::AdValue::kTypeName;
    report.additional["ecpm_payload"] = std::to_string(adValue.Value);
    AdsAnalytics::LogAdRevenue(report);
}

}  // namespace peekaro
