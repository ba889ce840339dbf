/*
 * Checks how events, user properties, ad mediation and messaging depend on the start-up of
 * analytics. InitializedFirebase starts a check whose outcome sets the class-wide flags and queues
 * work for the main thread, which later frames run. An event waits about 0.6 s and is sent if
 * analytics is ready by then, so the tests count frames to place readiness before or after that
 * moment. What was sent is read back from the file the service writes. The flags, preferences,
 * messaging and current service are global, so the fixture sets them up and clears them around
 * each test.
 */
#include "game/analytics/FirebaseAnalytics.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/startup/InternetSpeedEstimator.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/Messaging.h"
#include "services/net/MainThread.h"
#include "support/FrameWait.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Fixed step that turns frame counts into time: 12 frames are 0.2 s and 40 are about 0.67 s.
constexpr float kFrame = 1.0f / 60.0f;

class FirebaseAnalyticsTest : public ::testing::Test {
  protected:
    // Preferences and service are installed before the engine exists, so the component finds both
    // when its Start runs in the first step.
    void SetUp() override {
        FirebaseAnalytics::ResetClassState();
        services::Messaging::Reset();
        // High enough for the mediation step to go on; the slow-connection test lowers it to 1.
        InternetSpeedEstimator::InternetSpeedEstimatorCount = 2;
        Prefs::Install(KeyValueStore::Open(StoreFileIn(tmp.path())));
        InstallService(tmp.path());
        engine = std::make_unique<Engine>();
        Scene* scene = engine->scenes().CreateScene("Splash");
        analytics = scene->CreateObject("FirebaseAnalytics")->AddComponent<FirebaseAnalytics>();
        engine->Step(kFrame);  // Start: it becomes Instance
    }
    void TearDown() override {
        // The engine goes first, so the component is destroyed while the service and preferences
        // it may use are still installed.
        engine.reset();
        services::AnalyticsService::Install(nullptr);
        FirebaseAnalytics::ResetClassState();
        services::Messaging::Reset();
        Prefs::Uninstall();
    }

    // Replaces the current service, so a test can call it again with another directory.
    void InstallService(const std::filesystem::path& dir) {
        services::AnalyticsService::Install(
            std::make_shared<services::AnalyticsService>(dir, services::AnalyticsSettings{}, "i"));
    }

    // Initialises and waits for the check to report back, without running a frame meanwhile.
    void BecomeReady() {
        analytics->InitializedFirebase();
        auto queue = services::MainThread();
        // Waits for the queued work but does not run it. isReady is therefore already true while
        // the main-thread part is still pending, and frame counts after this call include running
        // it.
        ASSERT_TRUE(queue->WaitForWork(std::chrono::seconds(30)));
        ASSERT_TRUE(FirebaseAnalytics::isReady.load());
    }

    // Parses one JSON object per line. If nothing has been written and the file does not exist,
    // the loop does not run and the result is empty; a malformed line throws.
    std::vector<nlohmann::json> Sent() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tmp.path() / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    testing::TempDir tmp;
    std::unique_ptr<Engine> engine;
    // Owned by its scene object, so it dangles once the engine is reset.
    FirebaseAnalytics* analytics = nullptr;
};

TEST_F(FirebaseAnalyticsTest, AnEventOfTheMomentsBeforeReadinessIsSentAfterItsDelay) {
    // SetUp created the object in the Splash scene and ran one step, by which time it must be the
    // Instance and sit in a persistent scene.
    EXPECT_EQ(FirebaseAnalytics::Instance.get(), analytics);
    EXPECT_TRUE(analytics->sceneObject()->scene()->isPersistent());
    FirebaseAnalytics::Event("peekaro", "mode_normal_level_1", "start");
    BecomeReady();
    // The delay is bracketed: nothing is sent after 35 frames, and the event is there after 37, or
    // 0.617 s.
    engine->RunFrames(35, kFrame);  // 0.583 s of real time
    EXPECT_TRUE(Sent().empty());
    engine->RunFrames(2, kFrame);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "peekaro");
    EXPECT_EQ(sent[0]["params"], nlohmann::json({{"mode_normal_level_1", "start"}}));
}

TEST_F(FirebaseAnalyticsTest, EventsBeforeReadinessAreDroppedWithoutAMessage) {
    log::Capture logs;
    FirebaseAnalytics::Event("peekaro", "mode_normal_level_1", "start");
    FirebaseAnalytics::SetUserProperty("quality", "high");
    // Lets the event's delay run out while analytics is not ready, which is what drops it. The 40
    // frames after readiness show that nothing was kept for later.
    engine->RunFrames(40, kFrame);
    BecomeReady();
    engine->RunFrames(40, kFrame);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(logs.Contains("Failed to log event"));

    // Once ready, the same calls count.
    FirebaseAnalytics::Event("peekaro", "mode_normal_level_1", "complete");
    FirebaseAnalytics::SetUserProperty("quality", "high");
    engine->RunFrames(40, kFrame);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The property comes first although it was set after the event, because the event is still
    // waiting out its delay.
    EXPECT_EQ(sent[0]["kind"], "user_property");
    EXPECT_EQ(sent[1]["params"]["mode_normal_level_1"], "complete");
}

TEST_F(FirebaseAnalyticsTest, AnEventTheServiceCannotKeepIsReportedAsFailed) {
    BecomeReady();
    // Collection is switched off after readiness, so the event passes the readiness check and
    // fails at the service, which unlike an early event is logged as an error.
    services::AnalyticsService::Current()->SetAnalyticsCollectionEnabled(false);
    log::Capture logs;
    FirebaseAnalytics::Event("peekaro", "p", "v");
    engine->RunFrames(40, kFrame);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Failed to log event"));
}

TEST_F(FirebaseAnalyticsTest, ReadinessStartsTheMediationStepAndASecondInitialisationOnlyThat) {
    // Opened before BecomeReady because the initialised message is logged during it.
    log::Capture logs;
    BecomeReady();
    EXPECT_TRUE(FirebaseAnalytics::isInitialized.load());
    EXPECT_TRUE(services::AnalyticsService::Current()->collectionEnabled());
    EXPECT_EQ(logs.Count("Firebase Initialized"), 1u);
    // The first frames run the queued work and start the 0.2 s delay. Two frames are too few for
    // the mediation step, while 14 in all, about 0.23 s, are enough.
    engine->RunFrames(2, kFrame);
    EXPECT_FALSE(logs.Contains("InternetSpeedEstimatorCount"));
    engine->RunFrames(12, kFrame);  // 0.2 s after readiness reached the main thread
    EXPECT_TRUE(
        logs.Contains(LogLevel::Info, "InternetSpeedEstimator.InternetSpeedEstimatorCount___2"));
    // No mediation manager exists in this scene, so the step gets as far as this warning.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "MaxMediationManager.Instance == null"));

    // A repeated call logs at once, without a new check to wait for, and then starts the mediation
    // step again after the same delay.
    analytics->InitializedFirebase();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Firebase Initialized alreadey"));
    engine->RunFrames(14, kFrame);
    EXPECT_EQ(logs.Count("InternetSpeedEstimatorCount___"), 2u);
    EXPECT_EQ(logs.Count("Firebase Initialized"), 2u);  // the second is "alreadey"
}

TEST_F(FirebaseAnalyticsTest, ASlowConnectionLeavesTheAdMediationOff) {
    log::Capture logs;
    InternetSpeedEstimator::InternetSpeedEstimatorCount = 1;
    // Called directly, so it logs without the delay. With a count of 1 it stops before looking for
    // the manager, and even the warning about a missing one is absent.
    analytics->InitializeMax();
    EXPECT_TRUE(logs.Contains("InternetSpeedEstimator.InternetSpeedEstimatorCount___1"));
    EXPECT_FALSE(logs.Contains("MaxMediationManager"));
}

TEST_F(FirebaseAnalyticsTest, UnavailableDependenciesMarkTheRunAndLogTheStatus) {
    // A directory that does not exist makes the service unavailable, so the dependency check
    // fails.
    InstallService(tmp.path() / "no" / "such" / "dir");
    log::Capture logs;
    analytics->InitializedFirebase();
    ASSERT_TRUE(testing::RunFramesUntil(*engine,
                                        [] { return FirebaseAnalytics::resolutionFailed.load(); }));
    EXPECT_FALSE(FirebaseAnalytics::isReady.load());
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "Could not resolve all Firebase dependencies: UnavailableOther"));
    // A third of a second, longer than the 0.2 s delay, so a mediation step started despite the
    // failure would have logged by now.
    engine->RunFrames(20, kFrame);
    EXPECT_FALSE(logs.Contains("InternetSpeedEstimatorCount"));
}

struct MemoryCase {
    int megabytes;
    bool registers;
};

// Names the case in test listings.
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << std::to_string(c.megabytes) + " MB";
}

class FirebaseMessagingTest : public FirebaseAnalyticsTest,
                              public ::testing::WithParamInterface<MemoryCase> {};

// The limit itself is excluded: 2560 MB does not register and 2561 MB does. Registering also
// stores the flag and a token.
TEST_P(FirebaseMessagingTest, RegistersOnlyAboveTheMemoryLimitAndInTheFirstRun) {
    const int mb = GetParam().megabytes;
    // Captures mb by value because the function is stored at class level and outlives this local.
    FirebaseAnalytics::systemMemorySizeMB = [mb] { return mb; };
    analytics->InitilizeMessaging();
    EXPECT_EQ(services::Messaging::registered(), GetParam().registers);
    EXPECT_EQ(Prefs::GetInt(FirebaseAnalytics::kNotificationsKey, 0), GetParam().registers ? 1 : 0);
    EXPECT_EQ(Prefs::HasKey(services::Messaging::kTokenKey), GetParam().registers);

    // The next run finds the stored flag and leaves messaging alone.
    services::Messaging::Reset();
    // Messaging was just reset, so a registration seen now could come only from this call. At 2561
    // MB the stored flag prevents it; at 2560 MB the memory limit still does.
    analytics->InitilizeMessaging();
    EXPECT_FALSE(services::Messaging::registered());
}

INSTANTIATE_TEST_SUITE_P(Memory, FirebaseMessagingTest,
                         ::testing::Values(MemoryCase{2560, false}, MemoryCase{2561, true}),
                         [](const auto& info) { return std::to_string(info.param.megabytes); });

}  // namespace
}  // namespace peekaro
