/*
 * These tests pin what SaveSystem stores and what it answers when nothing is stored. Its static
 * calls work on whichever store is installed behind Prefs, so a test can write through one side
 * and check through the other: the exact keys, the defaults, the arithmetic at the limits of int,
 * and the raw numbers that count as true. Each test starts from a store in its own temporary
 * directory. Power-up counts get the closest look, because there a read also writes the starting
 * count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/save/SaveSystem.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// The installed store is state shared by all of SaveSystem, so it is put in before each test and
// taken out after. GoogleTest builds a new fixture object per test, and dir is destroyed only
// after TearDown, so the store is uninstalled before its directory goes.
class SaveSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db")); }
    void TearDown() override { Prefs::Uninstall(); }
    testing::TempDir dir;
};

TEST_F(SaveSystemTest, FreshStoreDefaults) {
    EXPECT_EQ(SaveSystem::TotalBolts(), 40);
    EXPECT_EQ(SaveSystem::TotalCoins(), 0);
    EXPECT_TRUE(SaveSystem::IsSoundOn());
    EXPECT_TRUE(SaveSystem::IsMusicOn());
    EXPECT_TRUE(SaveSystem::IsVibrationOn());
    // On a fresh store the free coins and the first rewarded video are open, while the second and
    // third videos start closed.
    EXPECT_TRUE(SaveSystem::CoinsCollectionPanalFreeCoinsAvailable());
    EXPECT_TRUE(SaveSystem::CoinsCollectionPanalRewardedVideoOneAvailable());
    EXPECT_FALSE(SaveSystem::CoinsCollectionPanalRewardedVideoTwoAvailable());
    EXPECT_FALSE(SaveSystem::CoinsCollectionPanalRewardedVideoThreeAvailable());
    EXPECT_FALSE(SaveSystem::FirstTimeClickObjTutorialCompleted());
    EXPECT_FALSE(SaveSystem::FindItemsFromListTutorialCompleted());
    EXPECT_FALSE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
    EXPECT_FALSE(SaveSystem::FirstTimeCompassPowerTutorialCompleted());
    EXPECT_EQ(SaveSystem::GetTotalLevelsUnlocked(ModeType::Normal, 1), 1);
    EXPECT_FALSE(Prefs::HasKey("TotalBolts"));  // reading never writes
}

// Every key template, written through SaveSystem and read back directly from the store.
TEST_F(SaveSystemTest, KeyTemplates) {
    // The literal keys are the save format: changing how one is built would leave values already
    // stored under the old key unread. Mode, level and item go in as plain numbers, so (4, 2, 7)
    // gives "Mode4Level2ItemCollected7". A mode value without a name appears as its number, 9, and
    // a negative index keeps its sign.
    struct Case {
        std::function<void()> write;
        const char* key;
        int value;
    } cases[] = {
        {[] { SaveSystem::SetCurrentModeTypeIndex(5); }, "ModeType", 5},
        {[] { SaveSystem::SetCurrentLevelIndex(ModeType::FindEmojis, 4); },
         "FindEmojisCurrentLevelIndex", 4},
        {[] { SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, 2, 1); },
         "NormalCurrentLevelIndex2+SearchAreaIndex", 1},
        {[] { SaveSystem::SetTotalLevelsUnlocked(ModeType::FindCats, 3); },
         "FindCatsTotalLevelsUnlocked", 3},
        {[] { SaveSystem::SetPremiumLevelCompleted(ModeType::Premium, 2, 1); },
         "PremiumPremiumLevelCompleted2", 1},
        {[] { SaveSystem::SetDetectableItemCollectedState(4, 2, 7, true); },
         "Mode4Level2ItemCollected7", 1},
        {[] { SaveSystem::SetDetectableItemCollectedState(1, 3, 5, false); },
         "Mode1Level3ItemCollected5", 0},
        {[] { SaveSystem::SetCollectedItemsInTheLevel(0, 0, 9); }, "Mode0Level0ItemCollected", 9},
        {[] { SaveSystem::SetPowerUpCounter(PowerUpType::HourGlass, 6); }, "HourGlass", 6},
        {[] { SaveSystem::SetAchievementProgress(3, 12); }, "AchievementProgress3", 12},
        {[] { SaveSystem::SetAchievementCompleted(1, 10, true); }, "AchievementCompleted110", 1},
        {[] { SaveSystem::SetCurrentLevelIndex(static_cast<ModeType>(9), 2); },
         "9CurrentLevelIndex", 2},
        {[] { SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, -1, 3); },
         "NormalCurrentLevelIndex-1+SearchAreaIndex", 3},
        {[] { SaveSystem::IsVibrationOn(false); }, "IsVibrationOn", 0},
        {[] { SaveSystem::TotalBolts(12); }, "TotalBolts", 12},
    };
    // The cases share one store, which works because no two of them use the same key. No case
    // writes -999, so a missing key cannot pass for a stored 0.
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -999), c.value) << c.key;
    }
}

TEST_F(SaveSystemTest, AchievementCompletedKeysCollide) {
    // Index and count are concatenated without a separator, so these two share a key.
    SaveSystem::SetAchievementCompleted(11, 0, true);
    // 11 followed by 0 and 1 followed by 10 both spell "110", so the flag set for the first pair
    // is read for the second and the false passed here is not returned.
    EXPECT_TRUE(SaveSystem::GetAchievementCompleted(1, 10, false));
}

// SetCollectedCoinsValue adds to the total despite its name, while TotalCoins with an argument
// replaces it. Both getters read the same number: 100 + 100 = 200, then 200 - 50 = 150, then 7.
TEST_F(SaveSystemTest, CoinsAddWhileTheSetterOverwrites) {
    SaveSystem::SetCollectedCoinsValue(100);
    SaveSystem::SetCollectedCoinsValue(100);
    EXPECT_EQ(SaveSystem::GetCollectedCoinsValue(), 200);
    SaveSystem::SetCollectedCoinsValue(-50);
    EXPECT_EQ(SaveSystem::TotalCoins(), 150);
    SaveSystem::TotalCoins(7);
    EXPECT_EQ(SaveSystem::GetCollectedCoinsValue(), 7);
}

// Plain int addition would overflow here, which is undefined in C++. The first sum passes INT_MAX
// by 90 and the second falls 4 below INT_MIN, and each stops at its limit.
TEST_F(SaveSystemTest, SumsSaturateInsteadOfWrapping) {
    SaveSystem::TotalCoins(INT_MAX - 10);
    SaveSystem::SetCollectedCoinsValue(100);
    EXPECT_EQ(SaveSystem::TotalCoins(), INT_MAX);
    // Storing a count first matters: an increment on a key never written would start from the free
    // count instead.
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, INT_MIN + 1);
    SaveSystem::IncrementInPowerUpCounter(PowerUpType::Compass, -5);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 5), INT_MIN);
}

// The numbers go in through Prefs because the flag setters store 0 or 1. A stored -1 reads as
// false and 2 as true, so the rule is "above zero", not "other than zero".
TEST_F(SaveSystemTest, BooleansAreTrueOnlyAboveZero) {
    for (int stored : {-1, 0, 1, 2}) {
        Prefs::SetInt("IsSoundOn", stored);
        EXPECT_EQ(SaveSystem::IsSoundOn(), stored > 0) << stored;
        Prefs::SetInt("Mode0Level0ItemCollected3", stored);
        EXPECT_EQ(SaveSystem::GetDetectableItemCollectedState(0, 0, 3), stored > 0) << stored;
    }
}

// The store reads counts with 0 and gameplay with 5; a reward adds to what is stored. Whoever
// comes first, a player who never had a power-up has the free ones and keeps them.
TEST_F(SaveSystemTest, ANeverStoredPowerUpCountIsTheFreeCountForEveryReaderAndWriter) {
    const int free = SaveSystem::StartingPowerUpCount;
    // With a free count of 0, the read that passes 0 would give the same answer either way and
    // prove nothing.
    ASSERT_GT(free, 0);
    struct Case {
        const char* first;
        std::function<void()> op;
        int after;
    } cases[] = {
        {"read with 0", [] { SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0); }, free},
        {"read with 5", [] { SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 5); }, free},
        {"add 1", [] { SaveSystem::IncrementInPowerUpCounter(PowerUpType::Compass, 1); }, free + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Each case needs a store where Compass was never written, so the current one is swapped
        // for a file named after the case.
        Prefs::Uninstall();
        Prefs::Install(KeyValueStore::Open(dir.path() / (std::string(c.first) + ".db")));
        c.op();
        // This looks at the store before the two reads below, since a read can itself write the
        // free count and would hide an operation that stored nothing.
        EXPECT_EQ(Prefs::GetInt("Compass", -1), c.after) << "written once, at the first use";
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), c.after);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 5), c.after);
        EXPECT_FALSE(Prefs::HasKey("Magnifier")) << "only the count that was used";
    }
}

// A stored 0 means the power-ups are used up, not that they were never given. Reading with 5 still
// returns 0, and adding 1 then gives 1 rather than the free count plus 1.
TEST_F(SaveSystemTest, AStoredPowerUpCountIsKeptEvenAtZero) {
    for (int stored : {0, 2, 40}) {
        SaveSystem::SetPowerUpCounter(PowerUpType::HourGlass, stored);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::HourGlass, 5), stored);
        SaveSystem::IncrementInPowerUpCounter(PowerUpType::HourGlass, 1);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::HourGlass, 0), stored + 1);
    }
}

// A reset keeps the key and stores 0 in it. Had the key been removed, the read with a fallback of
// -1 would return -1.
TEST_F(SaveSystemTest, ResetsWriteZero) {
    SaveSystem::SetDetectableItemCollectedState(0, 1, 2, true);
    SaveSystem::SetCollectedItemsInTheLevel(0, 1, 4);
    SaveSystem::ResetDetectableItemCollectedState(0, 1, 2);
    SaveSystem::ResetItemsCollectedInThisLevel(0, 1);
    EXPECT_TRUE(Prefs::HasKey("Mode0Level1ItemCollected2"));
    EXPECT_EQ(Prefs::GetInt("Mode0Level1ItemCollected2", -1), 0);
    EXPECT_EQ(SaveSystem::GetCollectedItemsInTheLevel(0, 1), 0);
}

}  // namespace
}  // namespace peekaro
