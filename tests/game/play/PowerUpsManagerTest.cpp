/*
 * Runs the power-up counters through whole engine frames over a temporary store, with a clock the
 * tests move by hand. The manager fills in missing counters shortly after it starts, and the world
 * timer, living in the same scene, brings the daily gift when the clock has moved on. Results are
 * read back from the store, so the tests see what a later start would see.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/play/PowerUpsManager.h"
#include "game/save/SaveSystem.h"
#include "game/timers/WorldTimer.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

class PowerUpsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
        scene = engine.scenes().CreateScene("Peekaro");
        timer = scene->CreateObject("WorldTimer")->AddComponent<WorldTimer>();
    }
    // The clock and the store are set for the whole process, so both are detached before the next
    // test installs its own.
    void TearDown() override {
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }
    // Fills the type list before a frame has run, so the manager's start already sees it.
    PowerUpsManager* MakeManager() {
        auto* m = scene->CreateObject("PowerUps")->AddComponent<PowerUpsManager>();
        m->powerUpTypesList = {PowerUpType::Magnifier, PowerUpType::Compass,
                               PowerUpType::HourGlass};
        m->onPowerUpValueChange.AddListener([this] { ++notifications; });
        return m;
    }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine engine;
    Scene* scene = nullptr;
    WorldTimer* timer = nullptr;
    int notifications = 0;
};

// Nothing is stored after three frames. By the eighth each of the three types holds 5 and has
// raised one notification.
TEST_F(PowerUpsManagerTest, FreshStoreGetsTheDefaultsStoredAfterATenthOfASecond) {
    MakeManager();
    engine.RunFrames(3);
    EXPECT_FALSE(Prefs::HasKey("Magnifier"));
    engine.RunFrames(5);  // 8 frames > 0.1 s
    for (const char* key : {"Magnifier", "Compass", "HourGlass"})
        EXPECT_EQ(Prefs::GetInt(key, -1), 5) << key;
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 5);
}

// Compass already holds 2, so it gets no default and ends at 2 + 3 = 5; the others go from 5 to 8.
// The extra 5 seconds keep the clock clear of the exact day boundary.
TEST_F(PowerUpsManagerTest, ThreeDaysAwayAddThreeOfEach) {
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, 2);
    MakeManager();
    engine.RunFrames(10);
    clock->Advance(3 * 86400.0 + 5);
    engine.RunFrames(70);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), 5);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 8);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::HourGlass, 0), 8);
}

TEST_F(PowerUpsManagerTest, SpendingNeverGoesBelowZero) {
    auto* m = MakeManager();
    struct Case {
        int before, after;
    } cases[] = {{1, 0}, {0, 0}, {5, 4}, {-3, 0}};
    // A stored -3 also ends at 0, so spending repairs a negative counter instead of lowering it.
    // The fallback of 99 would show up if nothing were stored.
    for (auto c : cases) {
        SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, c.before);
        m->SpendOne(PowerUpType::Magnifier);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 99), c.after) << c.before;
    }
}

TEST_F(PowerUpsManagerTest, GiftAfterTheManagerIsGoneIsSkipped) {
    auto* m = MakeManager();
    engine.RunFrames(10);
    Destroy(m->sceneObject());
    // One frame lets the destruction take effect before the clock jumps two days.
    engine.Step(1 / 60.f);
    clock->Advance(86400.0 * 2);
    engine.RunFrames(70);  // the day counter fires with no manager listening
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 5);
}

}  // namespace
}  // namespace peekaro
