/*
 * Lets a test script everything the ads code sees from outside and move time by hand. The
 * constructor installs static hooks that read the fixture's own fields at the moment of each call,
 * so assigning to `online`, `remotePresent` or `remote` takes effect at once, even in mid-run.
 * Changes to `settings` belong before BuildAds, which hands them to the simulated services and
 * then builds the objects. After that the ads progress through the stepping helpers, which advance
 * the engine a sixtieth of a second per frame while tests wait for a state, a request count or a
 * log line.
 */
#pragma once
// A headless engine with a store, the simulated ad networks with quick, scripted settings, a
// remote-values table the test owns, a connection the test switches, captured analytics and
// attribution reports, and the ads object built into the persistent scene on demand.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsConfigManager.h"
#include "game/ads/AdsObjects.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/Orvo_AdsManager.h"
#include "services/ads/AdNetworkSdk.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/AdServiceSettings.h"
#include "services/ads/MediationSdk.h"
#include "services/ads/SdkRelay.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

using P = AD_Placeholders;
using adsim::AdFormat;

// Without a call to BuildAds no ad back-end exists in the scenes; the gate tests depend on that.
class AdsTest : public ::testing::Test {
  protected:
    AdsTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Input::SetScreenSize({1080, 1920});
        Orvo_AdsManager::ResetRun();
        Orvo_AdsManager::connectionProbe = [this] { return online; };
        settings = adsim::AdServiceSettings::Defaults();
        // Short times keep the runs to few frames. Tests that close a full-screen ad first step
        // 0.6 s, which is longer than the closeDelay of 0.5 set here.
        for (auto* net : {&settings.network, &settings.mediation}) {
            net->initLatency = 0.1;
            for (auto& [format, f] : net->formats) {
                f.latency = 0.1;
                f.length = 2;
                f.closeDelay = 0.5;
            }
        }
        for (P p : {P::canShowBanner, P::canShowAppOpen, P::useAdmobAppOpen, P::canShowInterstitial,
                    P::useMenuInterstitial, P::useGameplayInterstitial, P::canShowRewarded,
                    P::canShowRewardedInterstitial, P::canShowAdoptiveBanner,
                    P::canShowAppOpenOnResume, P::MainMenuInterstitial,
                    P::modeSelectionInterstitial, P::levelSelectionInterstitial, P::tenSecondsAds})
            remote[p] = 1;
        for (P p : {P::GamePlayInterstitial, P::useAdomobBanner, P::useAdmobAdaptive, P::hideAllAds,
                    P::useNoInternetPanel})
            remote[p] = 0;
        remote[P::interstitialCapTime] = 10;
        remote[P::dontTouchTime] = 10;
        remote[P::InterstitialAdWithInterval] = 60;
        remote[P::InterstatialAdItemNumber] = 7;
        AdsRemoteValues::Hooks hooks;
        hooks.hasManager = [this] { return remotePresent; };
        // A placeholder that was never set is inserted by operator[] as 0, so it reads as switched
        // off rather than failing.
        hooks.getBool = [this](P p) { return remote[p] != 0; };
        hooks.getInt = [this](P p) { return remote[p]; };
        // Writes both the stored preference and the table, so a flag changed by the ads code is
        // seen by the next getBool and can also be checked in Prefs under the placeholder's name.
        hooks.setCustomBool = [this](P p, bool v) {
            Prefs::SetInt(AdPlaceholderName(p), v ? 1 : 0);
            remote[p] = v ? 1 : 0;
        };
        AdsRemoteValues::Install(std::move(hooks));
        AdsAnalytics::Hooks analytics;
        analytics.analyticsReady = [this] { return analyticsReady; };
        analytics.logEvent = [this](const std::string& name,
                                    const std::vector<AnalyticsParameter>& p) {
            events.push_back({name, p});
        };
        analytics.event = [this](const std::string& name, const std::string& pn,
                                 const std::string& pv) {
            plainEvents.push_back(name + "/" + pn + "/" + pv);
        };
        analytics.logAdRevenue = [this](const AdRevenueReport& r) { revenue.push_back(r); };
        analytics.initializeMessaging = [this] { ++messagingStarts; };
        analytics.startAttribution = [this] { ++attributionStarts; };
        AdsAnalytics::Install(std::move(analytics));
    }
    ~AdsTest() override {
        // The engine goes first, while the store and the hooks are still in place. Left to the
        // member destructors it would be destroyed after this body had removed them.
        engine.reset();
        Prefs::Uninstall();
        AdsRemoteValues::Clear();
        AdsAnalytics::Clear();
        Orvo_AdsManager::connectionProbe = nullptr;
        Orvo_AdsManager::ResetRun();
        MaxMediationManager::onRewardedVideoAdsCompleteAction = nullptr;
        AdmobAdsManager::onRewardedInterstitialCompleteAction = nullptr;
        AdmobAdsManager::onRewardedInterstitialSkipAction = nullptr;
        adsim::AdServiceSettings::SetCurrent(adsim::AdServiceSettings::Defaults());
        Time::SetTimeScale(1);
    }

    // The ads object as the game builds it, with the settings and configuration of the test;
    // the mediation SDK starts 0.4 s later as in the game.
    AdsConfigManager* BuildAds(std::function<void(AdsConfigManager&)> configure = {}) {
        adsim::AdServiceSettings::SetCurrent(settings);
        ui::EventSystem::Current();
        adsim::AppStateEventNotifier::Attach();
        config =
            BuildAdsObjects(engine->scenes().persistentScene(), [configure](AdsConfigManager& c) {
                // Calling an empty std::function throws, and BuildAds() without an argument passes
                // one.
                if (configure) configure(c);
            });
        return config;
    }
    // Can be null before the object is up, so a predicate that runs from the first frame tests the
    // pointer before using it.
    AdmobAdsManager* admob() const { return AdmobAdsManager::Instance(); }
    MaxMediationManager* max() const { return MaxMediationManager::Instance(); }
    mediation::MaxSdk& maxSdk() const { return mediation::MaxSdk::Get(); }
    adsim::AdOverlay& overlay() const { return adsim::AdOverlay::Get(); }

    void RunSeconds(double seconds) {
        // Rounds to the nearest frame: 0.1 s gives 6 frames and 4.1 s gives 246.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }
    // Steps frames until `done` holds; false when it did not within `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default limit is 1800 steps, with one more test after the last.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            engine->Step(1.0f / 60.0f);
        }
        return done();
    }
    // Seconds of frames until `done` holds, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit = 30) {
        // The result counts the frames stepped before the condition held: 12 frames give 0.2. A
        // condition that first holds after the very last step still returns -1.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return i / 60.0;
            engine->Step(1.0f / 60.0f);
        }
        return -1;
    }
    // Starts the ads and waits until every format of the load sequence has loaded.
    void StartAndLoadAll() {
        BuildAds();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers assert
        // the state they need themselves.
        ASSERT_TRUE(RunUntil([] { return Orvo_AdsManager::AdLoadPreference >= 4; }));
        ASSERT_TRUE(RunUntil([this] {
            return max()->RewardedViewState == AdViewState::IsLoaded &&
                   max()->InterstitialViewState == AdViewState::IsLoaded;
        }));
        // The start routine hands the interface objects over 2.6 s after start.
        RunSeconds(std::max(0.0, 2.7 - Time::unscaledTime()));
    }

    // Declared first and so destroyed last: the directory outlives the store opened in it.
    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    log::Capture logs;
    adsim::AdServiceSettings settings;
    std::map<P, int32_t> remote;
    bool remotePresent = true;
    bool online = true;
    bool analyticsReady = true;
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> params;
    };
    std::vector<LoggedEvent> events;
    std::vector<std::string> plainEvents;
    std::vector<AdRevenueReport> revenue;
    int messagingStarts = 0;
    int attributionStarts = 0;
    AdsConfigManager* config = nullptr;
};

}  // namespace peekaro::testing
