/*
 * Checks how the connection estimator turns ping times into a grade, and the TCP ping and address
 * parser beneath it. The grading tests replace the ping factory with scripted answers: Measure()
 * fills the queue `times`, starts a measurement and steps the engine until it ends, while
 * `addresses` records what was pinged. The grade lives in a static counter that outlasts the
 * engine, so SetUp() resets it before the component is created. The TcpPing tests need no engine
 * and connect to a local listener instead.
 */
#include "game/startup/InternetSpeedEstimator.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <ostream>

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "support/LoopbackServer.h"

namespace peekaro {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A ping whose answer is scripted: done after one frame's poll, with the given time.
class ScriptedPing : public services::PingProbe {
  public:
    explicit ScriptedPing(int ms) : ms_(ms) {}
    // The post-increment makes the first poll false and later ones true, so the estimator has to
    // wait at least once for an answer. The counter is mutable because the interface makes this
    // method const.
    bool isDone() const override { return polls_++ > 0; }
    int time() const override { return ms_; }

  private:
    int ms_;
    mutable int polls_ = 0;
};

class InternetSpeedEstimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FirebaseAnalytics::ResetClassState();
        // Cleared to 0 so that the grade of 2 seen by the first test must have been set by the
        // component.
        InternetSpeedEstimator::InternetSpeedEstimatorCount = 0;
        Scene* scene = engine.scenes().CreateScene("Splash");
        probe =
            scene->CreateObject("InternetSpeedEstimator")->AddComponent<InternetSpeedEstimator>();
        // Hands out the scripted times in order. Once the queue is empty a ping gets -1, which
        // counts as failed, so a test must refill `times` before a measurement it expects to
        // succeed.
        probe->pingFactory = [this](const std::string& address) {
            addresses.push_back(address);
            const int ms = times.empty() ? -1 : times.front();
            if (!times.empty()) times.pop_front();
            return std::make_unique<ScriptedPing>(ms);
        };
        engine.Step(kFrame);
    }
    void TearDown() override { FirebaseAnalytics::ResetClassState(); }

    // Runs one measurement to its end. The limit of 600 frames, 10 s at kFrame, turns a
    // measurement that hangs into a failure instead of an endless loop.
    void Measure(std::deque<int> pingTimes) {
        times = std::move(pingTimes);
        probe->CheckInternetSpeed();
        for (int i = 0; i < 600 && probe->measuring(); ++i) engine.Step(kFrame);
        ASSERT_FALSE(probe->measuring());
    }

    Engine engine;
    InternetSpeedEstimator* probe = nullptr;
    std::deque<int> times;
    std::vector<std::string> addresses;
};

TEST_F(InternetSpeedEstimatorTest, StartsAtTheGoodGradeAndSurvivesSceneLoads) {
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 2);
    EXPECT_TRUE(probe->sceneObject()->scene()->isPersistent());
    EXPECT_TRUE(probe->IsInvoking("InitFirebaseOnly"));
}

// One scripted measurement and its outcome. A time of -1 is a failed ping, and `average` is the
// text expected in the log, with two decimals.
struct Grade {
    const char* name;
    std::deque<int> times;
    int grade;
    bool measuresAgain;
    const char* average;
};

// Names the case in test listings.
void PrintTo(const Grade& c, std::ostream* os) {
    *os << c.name;
}

class InternetSpeedGrades : public InternetSpeedEstimatorTest,
                            public ::testing::WithParamInterface<Grade> {};

TEST_P(InternetSpeedGrades, AverageOfTheSuccessfulPingsGivesTheGrade) {
    log::Capture logs;
    Measure(GetParam().times);
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, GetParam().grade);
    // A new measurement is scheduled for grades 1 and 0, but not after the best grade, 2.
    EXPECT_EQ(probe->IsInvoking("CheckInternetSpeed"), GetParam().measuresAgain);
    EXPECT_TRUE(logs.Contains(std::string("Average Ping Time: ") + GetParam().average + " ms"));
    EXPECT_EQ(addresses, std::vector<std::string>(3, "8.8.8.8"));
}

// The rows fix 100 ms as the first average that loses grade 2. In the row with a failed ping, (150
// + 170) / 2 = 160; dividing by all three pings would give about 106.67.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternetSpeedGrades,
    ::testing::Values(Grade{"Fast", {40, 50, 60}, 2, false, "50.00"},
                      Grade{"AverageOfExactly100IsSlow", {90, 110, 100}, 1, true, "100.00"},
                      Grade{"OneFailedPingIsLeftOut", {150, -1, 170}, 1, true, "160.00"},
                      Grade{"Poor", {200, 250, 300}, 0, true, "250.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternetSpeedEstimatorTest, AllPingsFailingKeepsTheGradeAndMeasuresAgain15sLater) {
    engine.RunFrames(30, kFrame);
    ASSERT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 2);
    log::Capture logs;
    Measure({-1, -1, -1});
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 2);
    EXPECT_EQ(logs.Count("failed."), 3u);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "No successful pings. Unable to estimate speed."));
    EXPECT_TRUE(probe->IsInvoking("CheckInternetSpeed"));
    // 14 s after the failed measurement the retry must not have begun, so the address count stays
    // at 3.
    engine.RunFrames(14 * 60, kFrame);
    EXPECT_EQ(addresses.size(), 3u);
    times = {80, 80, 80};
    // 70 more frames bring the wait to about 15.2 s: the retry has sent its first ping and not yet
    // its second.
    engine.RunFrames(70, kFrame);
    EXPECT_EQ(addresses.size(), 4u);  // measuring again
    for (int i = 0; i < 600 && probe->measuring(); ++i) engine.Step(kFrame);
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 2);
    EXPECT_FALSE(probe->IsInvoking("CheckInternetSpeed"));
}

// The total and the count are not cleared between measurements. A fresh average of the second one
// would be 10 ms and grade 2; the old 300 ms pings hold it at 1.
TEST_F(InternetSpeedEstimatorTest, TheSumsAreKeptOverTheWholeRun) {
    Measure({300, 300, 300});
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 0);
    Measure({10, 10, 10});  // (900 + 30) / 6 = 155 ms
    EXPECT_EQ(InternetSpeedEstimator::InternetSpeedEstimatorCount, 1);
    EXPECT_FLOAT_EQ(probe->totalPingTime, 930.0f);
    EXPECT_EQ(probe->pingsCompleted, 6);
}

// The real ping: a timed TCP connection, here to a listener on the loopback.
TEST(TcpPingTest, TimesAConnectionAndFailsOnAClosedPort) {
    testing::LoopbackServer listener;
    services::TcpPing reachable("127.0.0.1:" + std::to_string(listener.port()), 53, 5000);
    ASSERT_TRUE(reachable.Wait(std::chrono::seconds(30)));
    EXPECT_GE(reachable.time(), 0);
    EXPECT_LT(reachable.time(), 5000);

    // Read before Stop() so that the same port, now without a listener, can be tried again.
    const int port = listener.port();
    listener.Stop();
    services::TcpPing refused("127.0.0.1:" + std::to_string(port), 53, 5000);
    ASSERT_TRUE(refused.Wait(std::chrono::seconds(30)));
    EXPECT_EQ(refused.time(), -1);

    services::TcpPing malformed("127.0.0.1:notaport", 53, 5000);
    // Done without a Wait(): an address that cannot be parsed fails straight away.
    EXPECT_TRUE(malformed.isDone());
    EXPECT_EQ(malformed.time(), -1);
}

// The second argument is the port used when the address names none. Brackets around an IPv6 host
// are removed; without brackets, an address with several colons is taken as a host alone. Empty
// text, port 0, an empty port and an unclosed bracket are refused.
TEST(TcpPingTest, SplitsAddresses) {
    std::string host;
    int port = 0;
    ASSERT_TRUE(services::SplitHostPort("8.8.8.8", 53, host, port));
    EXPECT_EQ(host, "8.8.8.8");
    EXPECT_EQ(port, 53);
    ASSERT_TRUE(services::SplitHostPort("example.org:443", 53, host, port));
    EXPECT_EQ(host, "example.org");
    EXPECT_EQ(port, 443);
    ASSERT_TRUE(services::SplitHostPort("[::1]:8080", 53, host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8080);
    ASSERT_TRUE(services::SplitHostPort("2001:db8::1", 53, host, port));
    EXPECT_EQ(host, "2001:db8::1");
    EXPECT_FALSE(services::SplitHostPort("", 53, host, port));
    EXPECT_FALSE(services::SplitHostPort("host:0", 53, host, port));
    EXPECT_FALSE(services::SplitHostPort("host:", 53, host, port));
    EXPECT_FALSE(services::SplitHostPort("[::1", 53, host, port));
}

}  // namespace
}  // namespace peekaro
