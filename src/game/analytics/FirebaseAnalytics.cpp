/*
 * Starts the analytics service through an asynchronous dependency check, then passes events and
 * user properties to it. InitializedFirebase launches the check, whose callback raises the atomic
 * class-wide flags and posts a job to the main thread that schedules InitializeMax. Event borrows
 * the component held in Instance to run a delayed coroutine, so it needs a live and active object,
 * whereas SetUserProperty needs only isReady. Messaging is registered separately and does not wait
 * for isReady.
 */
#include "game/analytics/FirebaseAnalytics.h"

#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/startup/InternetSpeedEstimator.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/Messaging.h"
#include "services/net/MainThread.h"

namespace peekaro {

void FirebaseAnalytics::Start() {
    // The first component to start keeps the slot; a later one returns here and neither replaces
    // it nor gets marked to survive scene loads.
    if (Instance) return;
    Instance = this;
    DontDestroyOnLoad(sceneObject());
}

void FirebaseAnalytics::OnDestroy() {
    // Compared first, so that destroying a second component does not clear the slot of the one in
    // use.
    if (Instance.get() == this) Instance.reset();
}

void FirebaseAnalytics::ResetClassState() {
    Instance.reset();
    isReady.store(false);
    isInitialized.store(false);
    resolutionFailed.store(false);
    systemMemorySizeMB = nullptr;
}

void FirebaseAnalytics::Event(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    FirebaseAnalytics* analytics = Instance.get();
    if (!analytics || !analytics->isActiveAndEnabled()) return;
    analytics->StartRoutine(analytics->SendAfterDelay(name, parameterName, parameterValue));
}

// The strings are taken by value because the coroutine outlives the caller's arguments; references
// could dangle by the end of the wait.
Routine FirebaseAnalytics::SendAfterDelay(std::string name, std::string parameterName,
                                          std::string parameterValue) {
    co_await RealSeconds(kEventDelay);
    // Readiness counts at the end of the wait, so an event of the first moments is kept.
    if (!isReady.load()) co_return;
    // Looked up after the wait, and held by shared_ptr so the service stays alive through
    // LogEvent.
    std::shared_ptr<services::AnalyticsService> service = services::AnalyticsService::Current();
    if (!service || !service->LogEvent(name, {{parameterName, parameterValue}})) {
        log::Error("Failed to log event");
        co_return;
    }
    log::Debug("analytics event {} {}={}", name, parameterName, parameterValue);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    if (!isReady.load()) return;
    if (auto service = services::AnalyticsService::Current())
        service->SetUserProperty(name, property);
}

void FirebaseAnalytics::InitializedFirebase() {
    // A repeated call skips the dependency check and merely schedules InitializeMax again.
    if (isReady.load()) {
        Invoke(
            "InitializeMax", [this] { InitializeMax(); }, 0.2f);
        log::Info("Firebase Initialized alreadey");
        return;
    }
    std::shared_ptr<services::AnalyticsService> service = services::AnalyticsService::Current();
    if (!service) {
        resolutionFailed.store(true);
        log::Warning("FirebaseAnalytics: no analytics service in this run");
        return;
    }
    // The check completes on the service's thread: there it only sets the class-wide flags,
    // logs, and hands the next step to the main thread. The service outlives its own thread's
    // jobs, so the plain pointer is safe inside one.
    std::shared_ptr<services::MainThreadQueue> main = services::MainThread();
    // The component may be gone before the check completes, so the callbacks hold a Ref and test
    // it on the main thread instead of capturing this.
    Ref<FirebaseAnalytics> self(this);
    services::AnalyticsService* raw = service.get();
    raw->CheckAndFixDependenciesAsync([main, self, raw](services::DependencyStatus status) {
        if (status != services::DependencyStatus::Available) {
            // Logged before the flag is raised: whoever sees the flag finds the line.
            log::Error("Could not resolve all Firebase dependencies: {}",
                       services::DependencyStatusName(status));
            resolutionFailed.store(true);
            return;
        }
        // Collection is switched on before isReady is raised, so code that sees the flag finds the
        // service already collecting.
        raw->SetAnalyticsCollectionEnabled(true);
        isReady.store(true);
        isInitialized.store(true);
        log::Info("Firebase Initialized");
        main->Post([self] {
            if (FirebaseAnalytics* f = self.get(); f && f->isActiveAndEnabled())
                f->Invoke(
                    "InitializeMax", [f] { f->InitializeMax(); }, 0.2f);
        });
    });
}

void FirebaseAnalytics::InitializeMax() {
    log::Info("InternetSpeedEstimator.InternetSpeedEstimatorCount___{}",
              InternetSpeedEstimator::InternetSpeedEstimatorCount);
    if (InternetSpeedEstimator::InternetSpeedEstimatorCount <= 1) return;
    // The ad mediation adapter is not part of this build yet.
    log::Warning("MaxMediationManager.Instance == null");
}

void FirebaseAnalytics::InitilizeMessaging() {
    const int memory = systemMemorySizeMB ? systemMemorySizeMB() : Device::systemMemorySizeMB();
    // Strictly more than 2560 MB is needed: 2560 returns, 2561 goes on. A nonzero stored value
    // also returns, so registration is not repeated in later runs.
    if (memory <= kMessagingMinMemoryMB || Prefs::GetInt(kNotificationsKey, 0) != 0) return;
    // Stored before Register is called, so later calls return above whatever comes of the
    // registration.
    Prefs::SetInt(kNotificationsKey, 1);
    Ref<FirebaseAnalytics> self(this);
    services::Messaging::Register(
        [self](const std::string& token) {
            if (FirebaseAnalytics* f = self.get()) f->OnTokenReceived(token);
        },
        [self](const std::string& message) {
            if (FirebaseAnalytics* f = self.get()) f->OnMessageReceived(message);
        });
}

void FirebaseAnalytics::OnTokenReceived(const std::string&) {}

void FirebaseAnalytics::OnMessageReceived(const std::string&) {}

}  // namespace peekaro
