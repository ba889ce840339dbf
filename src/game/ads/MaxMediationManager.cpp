/*
 * Runs the ad formats of the MAX mediation SDK, each as a small state machine going from Idle
 * through IsLoading and IsLoaded to IsShowing. InitializeAds starts the SDK, whose ready event
 * registers the callbacks; requests and shows then move the states forward, and the callbacks
 * confirm them or return them to Idle. Loading is staggered by the shared
 * Orvo_AdsManager::AdLoadPreference: the banner needs at least 0, the interstitial 1, the rewarded
 * video 3, and the medium rectangle and automatic app-open ad 4. Start has to resolve the unit ids
 * before any request uses them. Paid events from the formats end in one delayed revenue report.
 */
#include "game/ads/MaxMediationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "fmt/format.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsConfigManager.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {

namespace {

using P = AD_Placeholders;
using mediation::AdInfo;
using mediation::ErrorInfo;

// Without a manager this is false for every flag, so a canShow flag blocks its format while a
// useAdmob flag does not. The registrations test both kinds, and the canShow test is what keeps
// them off then.
bool Remote(P p) {
    return AdsRemoteValues::GetBool(p);
}

mediation::MaxSdk& Sdk() {
    return mediation::MaxSdk::Get();
}

// The attribution SDK's name of this mediation SDK as the network that mediated.
constexpr const char* kAttributionMediation = "ApplovinMax";

// An unset or already destroyed object is skipped, so the banner background is optional.
void ShowObject(const Ref<SceneObject>& o, bool show) {
    if (SceneObject* s = o.get()) s->SetActive(show);
}

}  // namespace

// Searches the scene only while no instance is known and an engine is running, which lets callers
// reach the manager before its Awake. The root object found this way is made persistent unless its
// scene already is, because the cached instance is meant to outlive scene changes.
MaxMediationManager* MaxMediationManager::Instance() {
    if (!instance_ && Engine::CurrentOrNull()) {
        if (auto* found = FindObjectOfType<MaxMediationManager>()) {
            instance_ = found;
            SceneObject* root = found->transform()->root()->sceneObject();
            if (!root->scene()->isPersistent()) DontDestroyOnLoad(root);
        }
    }
    return instance_.get();
}

bool MaxMediationManager::IsInternetAvailable() {
    return Orvo_AdsManager::IsInternetAvailable();
}

// The first copy to wake, or the one Instance() found earlier, keeps the role; a later copy
// destroys itself.
void MaxMediationManager::Awake() {
    if (!instance_) {
        instance_ = this;
    } else if (instance_.get() != this) {
        Destroy(this);
    }
}

void MaxMediationManager::Start() {
    ResolveUnits();
    if (adType == AdsType::TestAds) Sdk().ShowMediationDebugger();
}

void MaxMediationManager::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the copy that stays.
    if (instance_.get() == this) instance_.reset();
}

// Picks the ids once, from Start, so a later change of adType does not reach them. The medium
// rectangle has no separate configured field: outside test mode mrecAdUnitId keeps the value it
// already has.
void MaxMediationManager::ResolveUnits() {
    if (adType == AdsType::TestAds) {
        BannerId = kTestBannerId;
        InterstitialId = kTestInterstitialId;
        RewardedId = kTestRewardedId;
        AppOpenId = kTestAppOpenId;
        mrecAdUnitId = kTestMRecId;
    } else {
        BannerId = maxBannerId;
        InterstitialId = maxInterstitialId;
        RewardedId = rewardedVideoId;
        AppOpenId = appOpenId;
    }
}

// Delays a member call while holding only a Ref, which is checked when the time is up, so a
// manager destroyed in between is not called.
void MaxMediationManager::Later(const char* name, float seconds,
                                void (MaxMediationManager::*op)()) {
    Ref<MaxMediationManager> self(this);
    Invoke(
        name,
        [self, op] {
            if (MaxMediationManager* m = self.get()) (m->*op)();
        },
        seconds);
}

// ---- initialisation ----

void MaxMediationManager::InitializeAds() {
    if (Remote(P::hideAllAds)) return;
    if (maxSdkKey.empty()) {
        log::Info("MaxSDK_ID_Not_Found");
        return;
    }
    if (isMaxSdkInitialized) {
        log::Info("MaxSDK_AlReady_Initializes");
        return;
    }
    // A second call while the SDK starts would register every callback twice.
    if (initializing_) return;
    // Set before the SDK is started, because the ready event arrives later and isMaxSdkInitialized
    // is still false until then.
    initializing_ = true;
    log::Info("MaxSDK int");
    Ref<MaxMediationManager> self(this);
    // Added before InitializeSdk so that the ready event cannot be missed. The check on
    // isMaxSdkInitialized makes a repeated event harmless: without it all format callbacks would
    // be registered again.
    Sdk().OnSdkInitializedEvent.AddListener([self] {
        MaxMediationManager* m = self.get();
        if (!m || m->isMaxSdkInitialized) return;
        m->initializing_ = false;
        log::Info("MaxSDK Initialized");
        m->StartRoutine(m->RequestRoutine());
        m->Invoke(
            "InitializeAdmob",
            [] {
                if (AdmobAdsManager* admob = AdmobAdsManager::Instance()) admob->InitializeAds();
            },
            0.2f);
        // The request methods return early while this is false, so it is set before the load
        // preference is raised and loading can begin.
        m->isMaxSdkInitialized = true;
        if (m->adType == AdsType::TestAds) Sdk().ShowMediationDebugger();
        Orvo_AdsManager::RaiseLoadPreference(0);
    });
    Sdk().SetSdkKey(maxSdkKey);
    Sdk().InitializeSdk();
}

// Each registration reads its switches once, here. A format that is off at this moment gets no
// callbacks, and turning its flag on later in the run does not add them.
Routine MaxMediationManager::RequestRoutine() {
    RegisterBanner();
    RegisterInterstitial();
    RegisterRewarded();
    RegisterMRec();
    RegisterAppOpen();
    co_await RealSeconds(0.2f);
    // With the built-in defaults useAdmobAppOpen is 1, so this stays untouched although both
    // canShow flags are 1; the remote value has to be 0 for this SDK to serve the ad on resume.
    if (AdsRemoteValues::HasManager() && Remote(P::canShowAppOpenOnResume) &&
        !Remote(P::useAdmobAppOpen) && Remote(P::canShowAppOpen))
        useAppOpenOnResume = true;
}

// ---- standard banner ----

void MaxMediationManager::RegisterBanner() {
    if (!useBannerAd) {
        log::Info("Not_Use_Banner_Ad");
        return;
    }
    if (BannerId.empty()) {
        log::Info("Max_Banner_Id_Not_Found");
        return;
    }
    if (!Remote(P::canShowBanner) || Remote(P::useAdomobBanner)) return;
    Ref<MaxMediationManager> self(this);
    auto& cb = Sdk().Banner;
    cb.OnAdLoadedEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        // The first banner result opens stage 1 and starts the interstitial load. Later loads,
        // such as a refresh, find the preference already at 1 or more and skip this.
        if (Orvo_AdsManager::AdLoadPreference <= 0) {
            Orvo_AdsManager::AdLoadPreference = 1;
            log::Info("loadInterBymaxbanner1");
            m->Invoke(
                "LoadInterstaitial", [] { Orvo_AdsManager::LoadInterstaitial(); }, 0.2f);
        }
        // ShowLoadedBanner acts only in the IsLoaded state, so the state has to be set first.
        m->BannerViewState = AdViewState::IsLoaded;
        m->ShowLoadedBanner();
        ShowObject(m->simpleBannerBG, true);
    });
    cb.OnAdLoadFailedEvent.AddListener([self](std::string, ErrorInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        ++m->bannerAttempts;
        m->BannerViewState = AdViewState::Idle;
        ShowObject(m->simpleBannerBG, false);
        // Failures one and two each ask again after a second. From the third on there is no retry,
        // and the interstitial stage is opened instead, so a banner that never fills does not hold
        // up the other formats.
        if (m->bannerAttempts < 3) {
            m->Later("RequestAndShowBanner", 1.0f, &MaxMediationManager::RequestAndShowBanner);
        } else if (Orvo_AdsManager::AdLoadPreference <= 0) {
            Orvo_AdsManager::AdLoadPreference = 1;
            log::Info("loadInterBymaxbanner1");
            m->Invoke(
                "LoadInterstaitial", [] { Orvo_AdsManager::LoadInterstaitial(); }, 0.2f);
        }
    });
    cb.OnAdClickedEvent.AddListener([self](std::string, AdInfo) {
        if (self) self->BannerViewState = AdViewState::IsShowing;
    });
    cb.OnAdRevenuePaidEvent.AddListener([self](std::string id, AdInfo info) {
        if (self) self->FireBasePaidEvent(id, info);
    });
}

// Creates the banner when Idle and shows it again when it was loaded and hidden. While loading or
// showing it does nothing, so repeated calls do not create a second view. A newly created banner
// is shown by the loaded callback, not here.
void MaxMediationManager::RequestAndShowBanner() {
    if (Orvo_AdsManager::AdLoadPreference < 0 || !isMaxSdkInitialized || !IsInternetAvailable())
        return;
    if (BannerId.empty()) {
        log::Info("Max_Banner_Id_Not_Found");
        return;
    }
    if (!useBannerAd) {
        log::Info("Not_Use_Banner_Ad");
        return;
    }
    if (BannerViewState == AdViewState::Idle) {
        log::Info(std::string("MaxBanner after return") + StateName(BannerViewState));
        BannerViewState = AdViewState::IsLoading;
        Sdk().CreateBanner(BannerId, bannerPos);
        log::Info("LoadMaxBanner");
    } else if (BannerViewState == AdViewState::IsLoaded) {
        ShowLoadedBanner();
    }
}

void MaxMediationManager::ShowLoadedBanner() {
    if (BannerViewState != AdViewState::IsLoaded) return;
    BannerViewState = AdViewState::IsShowing;
    Sdk().ShowBanner(BannerId);
    ShowObject(simpleBannerBG, true);
    log::Info("MaxBannerShowing");
}

// Goes back to IsLoaded rather than Idle because the SDK's banner still exists; the next
// RequestAndShowBanner then shows it without creating it again.
void MaxMediationManager::HideBanner() {
    log::Info(std::string("MaxHideCall") + StateName(BannerViewState));
    if (BannerViewState != AdViewState::IsShowing) return;
    BannerViewState = AdViewState::IsLoaded;
    Sdk().HideBanner(BannerId);
    ShowObject(simpleBannerBG, false);
}

// ---- interstitial ----

void MaxMediationManager::RegisterInterstitial() {
    if (!useInterstitialAd) {
        log::Info("Not_Use_Interstitial_Ad");
        return;
    }
    // Read once at registration; a remote change after that does not alter the pause between
    // interstitials. The built-in default gives 30 seconds.
    CappingTime = AdsRemoteValues::GetInt(P::interstitialCapTime);
    Ref<MaxMediationManager> self(this);
    auto& cb = Sdk().Interstitial;
    cb.OnAdLoadedEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->InterstitialViewState = AdViewState::IsLoaded;
        // The first loaded interstitial moves the preference from 1 to 2 and hands on to the
        // rewarded interstitial. Reloads after each show find 2 or more and do not repeat the
        // request.
        if (Orvo_AdsManager::AdLoadPreference < 2) {
            Orvo_AdsManager::AdLoadPreference = 2;
            m->Invoke(
                "RequestRewardedInterstitial",
                [] {
                    log::Info("loadrwdInterBymaxinter");
                    Orvo_AdsManager::RequestRewardedInterstitial();
                },
                0.2f);
        }
    });
    cb.OnAdLoadFailedEvent.AddListener([self](std::string, ErrorInfo) {
        // No timer is started on failure. The Idle state is enough, since the next
        // IsInterstitialLoaded or ShowInterstitialAd call sees it and schedules a new request.
        if (self) self->InterstitialViewState = AdViewState::Idle;
    });
    cb.OnAdDisplayedEvent.AddListener([self](std::string, AdInfo) {
        if (!self) return;
        self->InterstitialViewState = AdViewState::IsShowing;
        // Both banner kinds are taken down while the full-screen ad is up; the hidden callback
        // brings them back, the adaptive one only if ShowAdaptiveAfterInter is set.
        Orvo_AdsManager::HideBanner();
        Orvo_AdsManager::HideAdaptiveBanner();
    });
    cb.OnAdClickedEvent.AddListener([self](std::string, AdInfo) {
        if (self) self->InterstitialViewState = AdViewState::IsShowing;
    });
    cb.OnAdRevenuePaidEvent.AddListener([self](std::string id, AdInfo info) {
        if (self) self->FireBasePaidEvent(id, info);
    });
    cb.OnAdDisplayFailedEvent.AddListener([self](std::string, ErrorInfo, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        // Nothing was shown, so the pause of CapRoutine is not started; the slot is only freed and
        // loaded again after a second.
        m->InterstitialViewState = AdViewState::Idle;
        m->Later("RequestInterstitial", 1.0f, &MaxMediationManager::RequestInterstitial);
    });
    cb.OnAdHiddenEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        // Must be Idle before the delayed request runs, because LoadInterstitialNow ignores any
        // other state.
        m->InterstitialViewState = AdViewState::Idle;
        if (Orvo_AdsManager::ShowAdaptiveAfterInter) Orvo_AdsManager::ShowAdaptiveBanner();
        Orvo_AdsManager::ShowBanner();
        // The pause counts from the closing of the ad. Loading the next one goes on meanwhile, so
        // it can be ready when the pause ends.
        m->StartRoutine(m->CapRoutine());
        m->Later("RequestInterstitial", 0.2f, &MaxMediationManager::RequestInterstitial);
    });
}

void MaxMediationManager::RequestInterstitial() {
    if (Orvo_AdsManager::AdLoadPreference < 1 || !isMaxSdkInitialized || !IsInternetAvailable())
        return;
    if (InterstitialId.empty()) {
        log::Info("Max_Interstitial_Id_Not_Found");
        return;
    }
    if (!useInterstitialAd) {
        log::Info("Not_Use_Interstitial_Ad");
        return;
    }
    log::Info("MaxSDK intercall");
    LoadInterstitialNow();
}

// Only an Idle slot loads, which prevents two loads in flight and keeps a loaded or visible ad
// from being replaced. The state changes before the SDK call, so a callback raised from within
// that call is not overwritten afterwards.
void MaxMediationManager::LoadInterstitialNow() {
    if (InterstitialViewState != AdViewState::Idle) return;
    InterstitialViewState = AdViewState::IsLoading;
    Sdk().LoadInterstitial(InterstitialId);
}

// More than a query: an Idle slot also gets a request 0.3 seconds later. True needs the SDK's
// word, an expired pause and the IsLoaded state together, so during the pause a loaded ad is
// reported as unavailable.
bool MaxMediationManager::IsInterstitialLoaded() {
    if (InterstitialViewState == AdViewState::Idle)
        Later("RequestInterstitial", 0.3f, &MaxMediationManager::RequestInterstitial);
    return Sdk().IsInterstitialReady(InterstitialId) && isInterstitialShow &&
           InterstitialViewState == AdViewState::IsLoaded;
}

// During the pause it returns without even requesting. An Idle slot is loaded for a later call;
// the current call shows nothing and the caller is not told.
void MaxMediationManager::ShowInterstitialAd() {
    if (!isInterstitialShow) return;
    if (InterstitialViewState == AdViewState::Idle) {
        Later("RequestInterstitial", 0.2f, &MaxMediationManager::RequestInterstitial);
        return;
    }
    if (InterstitialViewState != AdViewState::IsLoaded) return;
    if (!Sdk().IsInterstitialReady(InterstitialId)) {
        // The SDK has no ad after all: the slot would otherwise wait for a show that never comes.
        InterstitialViewState = AdViewState::Idle;
        Later("RequestInterstitial", 0.2f, &MaxMediationManager::RequestInterstitial);
        return;
    }
    InterstitialViewState = AdViewState::IsShowing;
    Sdk().ShowInterstitial(InterstitialId);
}

Routine MaxMediationManager::CapRoutine() {
    isInterstitialShow = false;
    // A negative remote value becomes 0, so the pause is at least well defined; 30 gives 30
    // seconds. RealSeconds is used for the wait, as in the other routines here.
    co_await RealSeconds(static_cast<float>(std::max(0, CappingTime)));
    isInterstitialShow = true;
}

// ---- rewarded video ----

void MaxMediationManager::RegisterRewarded() {
    if (!useRewardedVideoAd) {
        log::Info("Not_Use_RewardedVideo_Ad");
        return;
    }
    Ref<MaxMediationManager> self(this);
    auto& cb = Sdk().Rewarded;
    cb.OnAdLoadedEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->RewardedViewState = AdViewState::IsLoaded;
        // Opens the last stage, which the medium rectangle and the automatic app-open ad wait for.
        // A preference already above 3 is left alone.
        if (Orvo_AdsManager::AdLoadPreference <= 3) Orvo_AdsManager::AdLoadPreference = 4;
        m->rewardedVideoFailedCount = 0;
    });
    cb.OnAdLoadFailedEvent.AddListener([self](std::string, ErrorInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->RewardedViewState = AdViewState::Idle;
        ++m->rewardedVideoFailedCount;
        // The wait is 2 to the power of the failure count: 2 seconds after the first failure, 4
        // after the second. A third failure in a row starts no timer, and ShowRewardedVideo then
        // asks again when the player wants a video. A successful load resets the count.
        if (m->rewardedVideoFailedCount == 1 || m->rewardedVideoFailedCount == 2) {
            const double delay = std::pow(2.0, std::min(6, m->rewardedVideoFailedCount));
            m->Later("RequestRewardedVideo", static_cast<float>(delay),
                     &MaxMediationManager::RequestRewardedVideo);
            log::Info("MaxRewardedAdLoadedFailedThreeTimes____" + fmt::format("{}", delay));
        }
    });
    cb.OnAdDisplayedEvent.AddListener([self](std::string, AdInfo) {
        if (!self) return;
        self->RewardedViewState = AdViewState::IsShowing;
        Orvo_AdsManager::HideBanner();
        Orvo_AdsManager::HideAdaptiveBanner();
    });
    cb.OnAdClickedEvent.AddListener([self](std::string, AdInfo) {
        if (self) self->RewardedViewState = AdViewState::IsShowing;
    });
    cb.OnAdRevenuePaidEvent.AddListener([self](std::string id, AdInfo info) {
        if (self) self->FireBasePaidEvent(id, info);
    });
    cb.OnAdReceivedRewardEvent.AddListener([self](std::string, mediation::Reward, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        const uint64_t show = m->rewardShow_;
        // The owner and the show number are passed as parameters, not captured. Parameters are
        // copied into the coroutine's frame, whereas captures live in the temporary lambda, which
        // is gone when the wait ends.
        m->StartRoutine([](Ref<MaxMediationManager> owner, uint64_t forShow) -> Routine {
            co_await RealSeconds(0.2f);
            // Runs once: the action is taken before it runs, and only for the show it was
            // stored for.
            if (!owner || owner->rewardShow_ != forShow || !onRewardedVideoAdsCompleteAction)
                co_return;
            Action reward = std::move(onRewardedVideoAdsCompleteAction);
            // Moving from the action need not leave it empty, so it is cleared explicitly. This
            // happens before the call, so an action stored by the reward itself, through a new
            // show, is not wiped.
            onRewardedVideoAdsCompleteAction = nullptr;
            reward();
        }(self, show));
    });
    cb.OnAdDisplayFailedEvent.AddListener([self](std::string, ErrorInfo, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->RewardedViewState = AdViewState::Idle;
        // The number is taken now and compared after the wait. If show 4 fails and show 5 starts
        // within half a second, the counter reads 5 and the new action is kept.
        const uint64_t show = m->rewardShow_;
        m->StartRoutine([](Ref<MaxMediationManager> owner, uint64_t forShow) -> Routine {
            co_await RealSeconds(0.5f);
            // A later show has stored its own action meanwhile: that one stays.
            if (owner && owner->rewardShow_ == forShow) onRewardedVideoAdsCompleteAction = nullptr;
        }(self, show));
        m->Later("RequestRewardedVideo", 1.0f, &MaxMediationManager::RequestRewardedVideo);
    });
    cb.OnAdHiddenEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        // The reward action is not touched here, because its routine may still be waiting when the
        // video closes.
        m->RewardedViewState = AdViewState::Idle;
        Orvo_AdsManager::ShowBanner();
        m->Later("RequestRewardedVideo", 1.0f, &MaxMediationManager::RequestRewardedVideo);
    });
}

void MaxMediationManager::RequestRewardedVideo() {
    if (Orvo_AdsManager::AdLoadPreference < 3 || !isMaxSdkInitialized || !IsInternetAvailable())
        return;
    if (rewardedVideoId.empty()) {
        log::Info("Max_RewardedVideo_Id_Not_Found");
        return;
    }
    if (!useRewardedVideoAd) {
        log::Info("Not_Use_RewardedVideo_Ad");
        return;
    }
    LoadRewardedNow();
}

// Remote switches are read again for each load, so turning rewarded ads off takes effect at the
// next request even though the callbacks stay registered.
void MaxMediationManager::LoadRewardedNow() {
    if (!AdsRemoteValues::HasManager() || !Remote(P::canShowRewarded) || Remote(P::hideAllAds) ||
        RewardedViewState != AdViewState::Idle)
        return;
    RewardedViewState = AdViewState::IsLoading;
    Sdk().LoadRewardedAd(RewardedId);
    log::Info("LoadMaxVideo");
}

bool MaxMediationManager::IsRewardedVideoAvailable() const {
    return RewardedViewState == AdViewState::IsLoaded && Sdk().IsRewardedAdReady(RewardedId);
}

// The action is run by the reward callback, not here. Without internet or while a video plays, the
// call returns before touching the stored action.
void MaxMediationManager::ShowRewardedVideo(Action rewardedFuction) {
    if (!IsInternetAvailable()) return;
    // One video at a time: a second press while one plays would take over its reward.
    if (RewardedViewState == AdViewState::IsShowing) {
        log::Info("MaxRewardedVideoAlreadyShowing");
        return;
    }
    onRewardedVideoAdsCompleteAction = std::move(rewardedFuction);
    // Raised together with every stored action, even if no video is ready, so that a routine left
    // from an earlier show cannot run or clear the new one.
    ++rewardShow_;
    if (IsRewardedVideoAvailable()) {
        RewardedViewState = AdViewState::IsShowing;
        Sdk().ShowRewardedAd(RewardedId);
    } else {
        Later("RequestRewardedVideo", 0.3f, &MaxMediationManager::RequestRewardedVideo);
    }
}

// ---- medium rectangle ----

void MaxMediationManager::RegisterMRec() {
    if (!useAdaptiveAd) {
        log::Info("Not_Use_Adaptive_Ad");
        return;
    }
    if (!Remote(P::canShowAdoptiveBanner) || Remote(P::useAdmobAdaptive)) return;
    Ref<MaxMediationManager> self(this);
    auto& cb = Sdk().MRec;
    cb.OnAdLoadedEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->MRecViewState = AdViewState::IsLoaded;
        m->MRecViewState = AdViewState::IsShowing;
        // A loaded rectangle is shown at once. If HideMRec was called while it was loading,
        // forceHideAdp is set and the view is hidden again straight away, ending in IsLoaded, from
        // where ShowMRec can bring it back.
        Sdk().ShowMRec(m->mrecAdUnitId);
        if (m->forceHideAdp) {
            m->MRecViewState = AdViewState::IsLoaded;
            Sdk().HideMRec(m->mrecAdUnitId);
            log::Info("forceHideAdp_OnMRecAdLoadedEvent");
        }
    });
    cb.OnAdLoadFailedEvent.AddListener([self](std::string, ErrorInfo) {
        if (self) self->MRecViewState = AdViewState::Idle;
    });
    cb.OnAdClickedEvent.AddListener([self](std::string, AdInfo) {
        if (self) self->MRecViewState = AdViewState::IsShowing;
    });
    cb.OnAdRevenuePaidEvent.AddListener([self](std::string id, AdInfo info) {
        if (self) self->FireBasePaidEvent(id, info);
    });
}

void MaxMediationManager::RequestMRecAds() {
    if (Orvo_AdsManager::AdLoadPreference < 4 || !isMaxSdkInitialized || !IsInternetAvailable() ||
        !Remote(P::canShowAdoptiveBanner) || Remote(P::useAdmobAdaptive))
        return;
    if (mrecAdUnitId.empty()) {
        log::Info("Max_MRecAdUnit_Id_Not_Found");
        return;
    }
    if (!useAdaptiveAd) {
        log::Info("Not_Use_Adaptive_Ad");
        return;
    }
    // Only an Idle slot goes on, so the view is not created a second time while one is loading,
    // loaded or showing.
    if (MRecViewState != AdViewState::Idle) return;
    Sdk().CreateMRec(mrecAdUnitId, mRecPos);
    log::Info("LoadMerc");
    MRecViewState = AdViewState::IsLoading;
    Sdk().LoadMRec(mrecAdUnitId);
}

void MaxMediationManager::ShowMRec() {
    if (MRecViewState == AdViewState::Idle) {
        RequestMRecAds();
    } else if (MRecViewState == AdViewState::IsLoaded) {
        // Cleared so that a later loaded event, such as a refresh, does not hide the view that is
        // now wanted.
        forceHideAdp = false;
        MRecViewState = AdViewState::IsShowing;
        Sdk().ShowMRec(mrecAdUnitId);
        log::Info("MaxAdaptiveShowing");
    }
}

void MaxMediationManager::HideMRec() {
    log::Info(std::string("MaxHideAdaptive") + StateName(MRecViewState));
    // Remembers the wish to hide beyond this call. While loading there is nothing on screen yet,
    // and while showing a later loaded event would otherwise bring the rectangle back.
    if (MRecViewState == AdViewState::IsLoading || MRecViewState == AdViewState::IsShowing)
        forceHideAdp = true;
    if (MRecViewState == AdViewState::IsShowing) {
        MRecViewState = AdViewState::IsLoaded;
        Sdk().HideMRec(mrecAdUnitId);
    }
}

// ---- app-open ad ----

void MaxMediationManager::RegisterAppOpen() {
    if (!useAppOpenAd) {
        log::Info("Not_Use_AppOpen_Ad");
        return;
    }
    if (!Remote(P::canShowAppOpen) || Remote(P::useAdmobAppOpen) || Remote(P::hideAllAds)) return;
    // LoadShowMaxAppOpen refuses to work until this is set, so an app-open ad is not loaded there
    // before its callbacks are attached.
    appOpenFlagMax = true;
    Ref<MaxMediationManager> self(this);
    auto& cb = Sdk().AppOpen;
    cb.OnAdLoadedEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->AppOpenViewState = AdViewState::IsLoaded;
        // The same method both loads and shows: called from Idle it starts the load, and this
        // second call, finding IsLoaded, shows the ad.
        m->Later("LoadShowMaxAppOpen", 0.2f, &MaxMediationManager::LoadShowMaxAppOpen);
        log::Info("MaxAppOpenLoaded");
    });
    cb.OnAdLoadFailedEvent.AddListener([self](std::string, ErrorInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->AppOpenViewState = AdViewState::Idle;
        log::Info("MaxAppOpenLoadFailed");
        ++m->appOpenFailedCount;
        if (m->appOpenFailedCount >= 4) log::Info("MaxAppOpenLoadedFailedThreeTimes");
    });
    cb.OnAdDisplayedEvent.AddListener([self](std::string, AdInfo) {
        if (!self) return;
        self->AppOpenViewState = AdViewState::IsShowing;
        Orvo_AdsManager::HideBanner();
        Orvo_AdsManager::HideAdaptiveBanner();
    });
    cb.OnAdClickedEvent.AddListener([self](std::string, AdInfo) {
        if (self) self->AppOpenViewState = AdViewState::IsShowing;
    });
    cb.OnAdDisplayFailedEvent.AddListener([self](std::string, ErrorInfo, AdInfo) {
        if (self) self->AppOpenViewState = AdViewState::Idle;
    });
    cb.OnAdRevenuePaidEvent.AddListener([self](std::string id, AdInfo info) {
        if (self) self->FireBasePaidEvent(id, info);
    });
    cb.OnAdHiddenEvent.AddListener([self](std::string, AdInfo) {
        MaxMediationManager* m = self.get();
        if (!m) return;
        m->AppOpenViewState = AdViewState::Idle;
        // Only with resume ads on is the next ad prepared, two seconds after closing. The state is
        // already Idle, which LoadResumeAppOpen requires.
        if (m->useAppOpenOnResume) {
            m->Later("LoadResumeAppOpen", 2.0f, &MaxMediationManager::LoadResumeAppOpen);
            Orvo_AdsManager::ShowBanner();
            if (AdsConfigManager* config = AdsConfigManager::Instance.get())
                config->DisableAppOpenLoading();
        }
    });
}

void MaxMediationManager::LoadResumeAppOpen() {
    if (AppOpenViewState != AdViewState::Idle) return;
    AppOpenViewState = AdViewState::IsLoading;
    Sdk().LoadAppOpenAd(AppOpenId);
    log::Info("LoadMaxApppOpen");
}

void MaxMediationManager::LoadShowMaxAppOpen() {
    if (Orvo_AdsManager::AdLoadPreference < 4 || !isMaxSdkInitialized || !appOpenFlagMax ||
        !IsInternetAvailable())
        return;
    if (appOpenId.empty()) {
        log::Info("Max_AppOpen_Id_Not_Found");
        return;
    }
    if (!useAppOpenAd) {
        log::Info("Not_Use_AppOpen_Ad");
        return;
    }
    if (!Remote(P::canShowAppOpen) || Remote(P::useAdmobAppOpen) || Remote(P::hideAllAds)) return;
    log::Info(std::string("showappopenCallmaxcxx_") + StateName(AppOpenViewState));
    const std::string& unit = appOpenId;
    if (Sdk().IsAppOpenAdReady(unit) && AppOpenViewState == AdViewState::IsLoaded) {
        AdsConfigManager* config = AdsConfigManager::Instance.get();
        // If the moment for the ad has passed, it is not shown but stays loaded with its state
        // unchanged, so ShowAppOpenAdIfReady can still use it.
        if (!config || !config->CanStilShowAppOpen) return;
        AppOpenViewState = AdViewState::IsShowing;
        Sdk().ShowAppOpenAd(unit);
    } else if (AppOpenViewState == AdViewState::Idle) {
        AppOpenViewState = AdViewState::IsLoading;
        Sdk().LoadAppOpenAd(unit);
    } else {
        return;
    }
    log::Info("LoadMaxAPPOpn");
}

// Relies on the SDK's answer alone and skips the stage and remote checks; the displayed callback
// then sets the state. If no ad is ready, a load follows in 0.2 seconds, provided the slot is
// Idle.
void MaxMediationManager::ShowAppOpenAdIfReady() {
    if (Sdk().IsAppOpenAdReady(AppOpenId)) {
        Sdk().ShowAppOpenAd(AppOpenId);
        log::Info("MaxAppOpenShowing");
    } else {
        Later("LoadResumeAppOpen", 0.2f, &MaxMediationManager::LoadResumeAppOpen);
    }
}

bool MaxMediationManager::IsMaxAppopenReady() const {
    return Sdk().IsAppOpenAdReady(AppOpenId);
}

// ---- revenue ----

void MaxMediationManager::FireBasePaidEvent(const std::string& id, const AdInfo& adInfo) {
    AdInfo info = adInfo;
    // Falls back to the id delivered with the event, so the report still names the unit when the
    // ad info leaves it empty.
    if (info.AdUnitIdentifier.empty()) info.AdUnitIdentifier = id;
    StartRoutine(RevenueReport(std::move(info)));
}

// Takes the ad info by value, since the routine goes on after the event that delivered it has
// returned. Analytics goes out after 0.2 seconds and the attribution report after 0.4, or after
// 0.2 if analytics is not ready.
Routine MaxMediationManager::RevenueReport(AdInfo adInfo) {
    const double revenue = adInfo.Revenue;
    std::vector<AnalyticsParameter> params;
    // Asked once and kept, so the parameters built here and the event sent after the wait depend
    // on the same answer.
    const bool analytics = AdsAnalytics::AnalyticsReady();
    if (analytics)
        params = {{"ad_platform", std::string(kPlatformName)},
                  {"ad_source", adInfo.NetworkName},
                  {"ad_unit_name", adInfo.AdUnitIdentifier},
                  {"ad_format", adInfo.AdFormat},
                  {"value", revenue},
                  {"currency", std::string("USD")}};
    co_await RealSeconds(0.2f);
    if (analytics) {
        AdsAnalytics::LogEvent("ad_impression", params);
        params.clear();
        co_await RealSeconds(0.2f);
    }
    AdRevenueReport report;
    report.mediationNetwork = kAttributionMediation;
    report.revenue = revenue;
    report.currency = "USD";
    report.additional["ad_unit"] = adInfo.AdUnitIdentifier;
    report.additional["ad_type"] = adInfo.AdFormat;
    report.additional["placement"] = adInfo.Placement;
    // Carries the same revenue as text: 0.0125 becomes "0.0125".
    report.additional["ecpm_payload"] = fmt::format("{}", revenue);
    AdsAnalytics::LogAdRevenue(report);
}

}  // namespace peekaro
