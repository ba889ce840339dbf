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
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    // An invoker with one entry, its events recorded.
    WorldTimeFunctionInvoker* MakeInvoker(const std::string& key, int n) {
        auto* inv = scene->CreateObject("Invoker")->AddComponent<WorldTimeFunctionInvoker>();
        inv->functionToGetInvokeList.resize(1);
        auto& e = inv->functionToGetInvokeList[0];
        e.timeStorageKey = key;
        e.nSecondsToInvokeCompleteEvent = n;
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
    engine.RunFrames(70);
    EXPECT_EQ(completions.size(), 1u);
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
    clock->Advance(1);
    engine.RunFrames(70);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], Pair(1, 30));
}

TEST_F(WorldTimersTest, ClockSetBackReportsNegativeSecondsAndNoCompletion) {
    Prefs::SetString("boltTime", clock->Now().ToString());
    clock->Advance(-100);
    MakeInvoker("boltTime", 60);
    engine.Step(1 / 60.f);
    EXPECT_EQ(updates.at(0), Pair(-100, 60));
    clock->Advance(150);  // 50 s after the start: still inside the first interval
    engine.RunFrames(70);
    EXPECT_TRUE(completions.empty());
    clock->Advance(10);
    engine.RunFrames(70);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(WorldTimersTest, UnreadableStoredDateIsLoggedAndCountsFromNow) {
    log::Capture capture;
    Prefs::SetString("boltTime", "not a date");
    MakeInvoker("boltTime", 60);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a date"));
    EXPECT_EQ(updates.at(0), Pair(0, 60));
    EXPECT_EQ(Prefs::GetString("boltTime", ""), clock->Now().ToString());
}

TEST_F(WorldTimersTest, SpeedUpLeavesTenSecondsWhateverWasLeft) {
    for (int left : {45, 5}) {
        updates.clear();
        completions.clear();
        Prefs::SetString("boltTime", clock->Now().ToString());
        auto* inv = MakeInvoker("boltTime", 60);
        engine.Step(1 / 60.f);
        clock->Advance(60 - left);
        inv->SpeedupWorldTimefunction();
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

    clock->Advance(3 * 86400 + 3600);
    engine.RunFrames(70);
    ASSERT_EQ(days, std::vector<int>{3});
    DateTime fired = clock->Now();

    clock->Advance(86400 - 60);  // not yet a day since the firing (midnight passed)
    engine.RunFrames(70);
    EXPECT_EQ(days.size(), 1u);
    clock->Advance(120);
    engine.RunFrames(70);
    EXPECT_EQ(days, (std::vector<int>{3, 1}));
    EXPECT_GT(DateTime::Parse(Prefs::GetString("LastTime", ""))->SecondsSince(fired), 86000);
}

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
