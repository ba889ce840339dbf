/*
 * Tests two components that count real time across runs by keeping a start date as text in the
 * preferences: one completes intervals of a set number of seconds, the other reports whole days.
 * Time has two sources here, and a test usually needs both: clock->Advance() moves the date, and
 * engine frames let the components look at it. The store and the manual clock are global, so
 * SetUp() installs them before a component exists and TearDown() removes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/timers/WorldTimeFunctionInvoker.h"
#include "game/timers/WorldTimer.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

using Pair = std::pair<int, int>;

class WorldTimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
        scene = engine.scenes().CreateScene("Timers");
    }
    void TearDown() override {
        // The clock in use is global, so the manual one must not carry over into a later test.
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    // An invoker with one entry, its events recorded.
    WorldTimeFunctionInvoker* MakeInvoker(const std::string& key, int n) {
        auto* inv = scene->CreateObject("Invoker")->AddComponent<WorldTimeFunctionInvoker>();
        // The entry is filled in before the first frame, which is when the tests expect the stored
        // start to be read.
        inv->functionToGetInvokeList.resize(1);
        auto& e = inv->functionToGetInvokeList[0];
        e.timeStorageKey = key;
        e.nSecondsToInvokeCompleteEvent = n;
        // The first number is the seconds elapsed for an update and the intervals finished for a
        // completion; the second is the interval length in both.
        e.onIntervalUpdate.AddListener([this](int a, int b) { updates.push_back({a, b}); });
        e.onIntervalComplete.AddListener([this](int a, int b) { completions.push_back({a, b}); });
        return inv;
    }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime::FromCivil(2026, 3, 10, 9, 0, 0));
    Engine engine;
    Scene* scene = nullptr;
    std::vector<Pair> updates, completions;
};

// 150.5 s against an interval of 60 are reported as 150 elapsed seconds and 2 completed intervals
// in a single event. The 30.5 s left over are lost, because the stored start moves to now.
TEST_F(WorldTimersTest, ElapsedIntervalsCompleteAtOnceAndTheRemainderIsDropped) {
    DateTime start = clock->Now();
    Prefs::SetString("boltTime", start.ToString());
    clock->Advance(150.5);
    MakeInvoker("boltTime", 60);
    engine.Step(1 / 60.f);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], Pair(150, 60));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], Pair(2, 60));
    EXPECT_EQ(Prefs::GetString("boltTime", ""), clock->Now().ToString());

    // The next completion is a full interval after the completion, not 29.5 s later.
    clock->Advance(59);
    // 70 frames are a little over one second, enough for the running invoker to look at the clock
    // again.
    engine.RunFrames(70);
    EXPECT_EQ(completions.size(), 1u);
    // 60.5 s since the completion, the first check past a full interval.
    clock->Advance(1.5);
    engine.RunFrames(70);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(WorldTimersTest, AbsentKeyStartsNowAndIsStoredAtOnce) {
    MakeInvoker("CoinsRefill", 30);
    engine.Step(1 / 60.f);
    EXPECT_EQ(Prefs::GetString("CoinsRefill", ""), clock->Now().ToString());
    EXPECT_EQ(updates.at(0), Pair(0, 30));
    clock->Advance(29);
    engine.RunFrames(70);
    EXPECT_TRUE(completions.empty());
    // Exactly 30 s after the start: reaching the interval is enough, it need not be exceeded.
    clock->Advance(1);
    engine.RunFrames(70);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], Pair(1, 30));
}

// Ten years in seconds, counting two leap days: 3650 + 2 = 3652 days.
constexpr double kTenYears = 3652.0 * 86400;

// The clock set back behind a stored start (or a start stored while the clock ran ahead): the
// timer counts from now, as for an unreadable date, instead of waiting for the clock to catch
// up. Both when the start is loaded and when the clock moves back while the timer runs.
TEST_F(WorldTimersTest, StartInTheFutureIsLoggedAndCountsFromNow) {
    struct Case {
        const char* what;
        // Differs from row to row, so that a start stored by an earlier row is not picked up by a
        // later one.
        const char* key;
        bool whileRunning;
        double ahead;
    } cases[] = {{"stored ten years ahead", "boltTime", false, kTenYears},
                 {"stored 100 s ahead", "CoinsRefill", false, 100},
                 {"clock ten years ahead, then back", "dailyReward", true, kTenYears}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updates.clear();
        completions.clear();
        log::Capture capture;
        if (!c.whileRunning) Prefs::SetString(c.key, clock->Now().AddSeconds(c.ahead).ToString());
        auto* inv = MakeInvoker(c.key, 60);
        if (c.whileRunning) {
            engine.Step(1 / 60.f);  // starts now
            clock->Advance(c.ahead);
            engine.RunFrames(70);
            // Ten years hold millions of 60 s intervals, but they arrive as one event that carries
            // their number.
            ASSERT_EQ(completions.size(), 1u) << "ahead: every interval completes";
            clock->Advance(-c.ahead);
            // Drops the completion earned while the clock was ahead; the later checks must see
            // just those after it was set back.
            completions.clear();
        }
        updates.clear();
        engine.RunFrames(70);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in the future"));
        ASSERT_FALSE(updates.empty());
        // A start in the future would give a negative elapsed time. Listeners must not be shown
        // one, not even in the first update after the jump.
        for (const Pair& u : updates) EXPECT_GE(u.first, 0) << u.first;
        // Exactly 0 can be expected because the manual clock has not moved since the reset.
        EXPECT_EQ(DateTime::Parse(Prefs::GetString(c.key, ""))->SecondsSince(clock->Now()), 0)
            << "now is stored";
        clock->Advance(59);
        engine.RunFrames(70);
        EXPECT_TRUE(completions.empty());
        clock->Advance(2);
        engine.RunFrames(70);
        EXPECT_EQ(completions, std::vector<Pair>{Pair(1, 60)}) << "one interval after now";
        // Every invoker records into the same two vectors, so one left alive would add its events
        // to the next row.
        Destroy(inv->sceneObject());
        engine.Step(1 / 60.f);
    }
}

// Bad text is handled like an absent key, with elapsed 0 and now stored over it, but the text is
// also named in a warning.
TEST_F(WorldTimersTest, UnreadableStoredDateIsLoggedAndCountsFromNow) {
    log::Capture capture;
    Prefs::SetString("boltTime", "not a date");
    MakeInvoker("boltTime", 60);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a date"));
    EXPECT_EQ(updates.at(0), Pair(0, 60));
    EXPECT_EQ(Prefs::GetString("boltTime", ""), clock->Now().ToString());
}

// The speed-up sets the time left to 10 s and does not merely shorten it: with 45 s left it saves
// 35, and with 5 s left it adds 5.
TEST_F(WorldTimersTest, SpeedUpLeavesTenSecondsWhateverWasLeft) {
    for (int left : {45, 5}) {
        updates.clear();
        completions.clear();
        // Overwrites the start left by the previous round, so that `left` is measured from the
        // current time.
        Prefs::SetString("boltTime", clock->Now().ToString());
        auto* inv = MakeInvoker("boltTime", 60);
        engine.Step(1 / 60.f);
        clock->Advance(60 - left);
        inv->SpeedupWorldTimefunction();
        // 9 s after the speed-up nothing may complete; the one second added below makes it exactly
        // 10.
        clock->Advance(9);
        engine.RunFrames(70);
        EXPECT_TRUE(completions.empty()) << left;
        clock->Advance(1);
        engine.RunFrames(70);
        EXPECT_EQ(completions.size(), 1u) << left;
        Destroy(inv->sceneObject());
        engine.Step(1 / 60.f);
    }
}

// Whole intervals of length 0 cannot be counted, so the entry is reported as an error and raises
// no completion.
TEST_F(WorldTimersTest, NonPositiveIntervalIsRefusedWithoutCompleting) {
    log::Capture capture;
    MakeInvoker("boltTime", 0);
    engine.RunFrames(3);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "must be positive"));
}

TEST_F(WorldTimersTest, DayCounterReportsWholeDaysAndCountsOnFromThen) {
    auto* timer = scene->CreateObject("Days")->AddComponent<WorldTimer>();
    std::vector<int> days;
    timer->onMinimumSingleDayComplete.AddListener([&](int d) { days.push_back(d); });
    engine.RunFrames(10);  // past the 0.1 s start delay: "LastTime" stored as now
    EXPECT_EQ(Prefs::GetString("LastTime", ""), clock->Now().ToString());

    // Three days and one hour are reported as 3. The extra hour is dropped, since the next day is
    // counted from this firing.
    clock->Advance(3 * 86400 + 3600);
    engine.RunFrames(70);
    ASSERT_EQ(days, std::vector<int>{3});
    DateTime fired = clock->Now();

    clock->Advance(86400 - 60);  // not yet a day since the firing (midnight passed)
    engine.RunFrames(70);
    EXPECT_EQ(days.size(), 1u);
    // 86400 - 60 + 120 = 86460 s since the firing, so one more day is reported.
    clock->Advance(120);
    engine.RunFrames(70);
    EXPECT_EQ(days, (std::vector<int>{3, 1}));
    // Shows that the second firing stored a new date: it lies 86460 s after the first, whereas a
    // date left unchanged would give about 0.
    EXPECT_GT(DateTime::Parse(Prefs::GetString("LastTime", ""))->SecondsSince(fired), 86000);
}

// Ten years ahead gives the ten years' gift once; set back, the stored date would lie ten years
// in the future and no gift would come for ten years. The counter counts from now instead.
TEST_F(WorldTimersTest, DayCounterWithALastTimeInTheFutureCountsFromNow) {
    for (bool whileRunning : {false, true}) {
        SCOPED_TRACE(whileRunning ? "clock set back while counting" : "stored in the future");
        log::Capture capture;
        // The second round stores nothing and starts from the date the first round left behind.
        if (!whileRunning) Prefs::SetString("LastTime", clock->Now().AddDays(3652).ToString());
        auto* timer = scene->CreateObject("Days")->AddComponent<WorldTimer>();
        std::vector<int> days;
        timer->onMinimumSingleDayComplete.AddListener([&](int d) { days.push_back(d); });
        engine.RunFrames(10);
        if (whileRunning) {
            clock->Advance(kTenYears);
            engine.RunFrames(70);
            ASSERT_EQ(days, std::vector<int>{3652});
            clock->Advance(-kTenYears);
            days.clear();
        }
        engine.RunFrames(70);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in the future"));
        // The stored date may equal the current time but must no longer lie after it.
        EXPECT_LE(DateTime::Parse(Prefs::GetString("LastTime", ""))->SecondsSince(clock->Now()), 0);
        EXPECT_TRUE(days.empty());
        clock->Advance(86400 + 5);
        engine.RunFrames(70);
        EXPECT_EQ(days, std::vector<int>{1}) << "a day after now";
        // The listener refers to `days`, which ends with this round, so the timer has to go first.
        Destroy(timer->sceneObject());
        engine.Step(1 / 60.f);
    }
}

// The state follows SetActive() at once, with no frame in between, and Instance still refers to
// the same timer after it was switched off and on.
TEST_F(WorldTimersTest, DayCounterStopsWhenDisabledAndRestartsWhenEnabled) {
    auto* timer = scene->CreateObject("Days")->AddComponent<WorldTimer>();
    engine.RunFrames(10);
    EXPECT_TRUE(timer->IsCounting());
    timer->sceneObject()->SetActive(false);
    EXPECT_FALSE(timer->IsCounting());
    timer->sceneObject()->SetActive(true);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(WorldTimer::Instance.get(), timer);
}

}  // namespace
}  // namespace peekaro
