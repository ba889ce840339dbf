/*
 * Turns typed reads and writes of game progress into integer entries in Prefs. Getters and setters
 * that belong together build their key through the same helper, so both reach the same entry. A
 * read of a missing entry returns a default and stores nothing, except for power-up counts, whose
 * first read or increment stores the free ones. Coin rewards and power-up increments read the
 * stored count, add with saturation and write the result back.
 */
#include "game/save/SaveSystem.h"

#include <cstdint>

#include "engine/storage/Prefs.h"

namespace peekaro {
namespace {

bool GetBool(const std::string& key, bool def) {
    // The default takes the same 1/0 form as a stored value, so a missing key passes through the
    // same test. A stored -1 reads as false.
    return Prefs::GetInt(key, def ? 1 : 0) > 0;
}
void SetBool(const std::string& key, bool v) {
    Prefs::SetInt(key, v ? 1 : 0);
}

// Stored counts saturate instead of wrapping around when a sum leaves the 32-bit range.
int SaturatingAdd(int a, int b) {
    // One operand is widened before the addition, so the sum is made in 64 bits and cannot
    // overflow. 2147483647 + 1 becomes 2147483648 here and is then cut back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}

}  // namespace

// #Name turns the property name into the storage key, so renaming a property here leaves its saved
// value behind under the old key.
#define PEEKARO_SAVE_BOOL(Name, def)    \
    bool SaveSystem::Name() {           \
        return GetBool(#Name, def);     \
    }                                   \
    void SaveSystem::Name(bool value) { \
        SetBool(#Name, value);          \
    }

// The second argument is what a player without a stored value gets; it stops mattering once the
// setter has run.
PEEKARO_SAVE_BOOL(FirstTimeClickObjTutorialCompleted, false)
PEEKARO_SAVE_BOOL(FindItemsFromListTutorialCompleted, false)
PEEKARO_SAVE_BOOL(FirstTimeMagnifierPowerTutorialCompleted, false)
PEEKARO_SAVE_BOOL(FirstTimeCompassPowerTutorialCompleted, false)
PEEKARO_SAVE_BOOL(CoinsCollectionPanalFreeCoinsAvailable, true)
PEEKARO_SAVE_BOOL(CoinsCollectionPanalRewardedVideoOneAvailable, true)
PEEKARO_SAVE_BOOL(CoinsCollectionPanalRewardedVideoTwoAvailable, false)
PEEKARO_SAVE_BOOL(CoinsCollectionPanalRewardedVideoThreeAvailable, false)
PEEKARO_SAVE_BOOL(IsSoundOn, true)
PEEKARO_SAVE_BOOL(IsMusicOn, true)
PEEKARO_SAVE_BOOL(IsVibrationOn, true)
#undef PEEKARO_SAVE_BOOL

int SaveSystem::TotalCoins() {
    return Prefs::GetInt("TotalCoins", 0);
}
void SaveSystem::TotalCoins(int value) {
    Prefs::SetInt("TotalCoins", value);
}
int SaveSystem::TotalBolts() {
    // Reading does not store the 40, so changing it also changes the balance of players whose
    // bolts were never written.
    return Prefs::GetInt("TotalBolts", 40);
}
void SaveSystem::TotalBolts(int value) {
    Prefs::SetInt("TotalBolts", value);
}

std::string SaveSystem::ModeName(ModeType modeType) {
    // A number outside the enumeration (a corrupt stored mode) is written in decimal, the way
    // an enumeration without a name for the value prints.
    auto name = ModeTypeName(modeType);
    return name.empty() ? std::to_string(static_cast<int>(modeType)) : std::string(name);
}

std::string SaveSystem::CurrentLevelIndexKey(ModeType m) {
    return ModeName(m) + "CurrentLevelIndex";
}
std::string SaveSystem::SearchAreaIndexKey(ModeType m, int levelNum) {
    // With the mode name Normal and level 3 the key is "NormalCurrentLevelIndex3+SearchAreaIndex".
    // It begins with the mode's current level key, and the level number keeps the two entries
    // apart.
    return ModeName(m) + "CurrentLevelIndex" + std::to_string(levelNum) + "+SearchAreaIndex";
}
std::string SaveSystem::TotalLevelsUnlockedKey(ModeType m) {
    return ModeName(m) + "TotalLevelsUnlocked";
}
std::string SaveSystem::PremiumLevelCompletedKey(ModeType m, int index) {
    return ModeName(m) + "PremiumLevelCompleted" + std::to_string(index);
}
std::string SaveSystem::ItemCollectedKey(int mode, int levelNum, int i) {
    // Each item flag extends the level's count key: mode 0, level 3 keeps its count in
    // "Mode0Level3ItemCollected" and item 2 in "Mode0Level3ItemCollected2". Resetting the count
    // therefore leaves the item flags as they were, and each flag has to be reset by its own
    // index.
    return ItemsCollectedInLevelKey(mode, levelNum) + std::to_string(i);
}
std::string SaveSystem::ItemsCollectedInLevelKey(int mode, int levelNum) {
    // The mode goes in as a number, unlike the keys built from ModeName, so renumbering the modes
    // would detach these entries from their levels.
    return "Mode" + std::to_string(mode) + "Level" + std::to_string(levelNum) + "ItemCollected";
}
std::string SaveSystem::AchievementProgressKey(int index) {
    return "AchievementProgress" + std::to_string(index);
}
std::string SaveSystem::AchievementCompletedKey(int index, int total) {
    // The total is part of the key, so a completion stored for one target is not seen when the
    // same achievement is asked about with another.
    return "AchievementCompleted" + std::to_string(index) + std::to_string(total);
}

void SaveSystem::SetCurrentModeTypeIndex(int i) {
    Prefs::SetInt("ModeType", i);
}
int SaveSystem::GetCurrentModeTypeIndex(int def) {
    return Prefs::GetInt("ModeType", def);
}

void SaveSystem::SetCurrentLevelIndex(ModeType m, int index) {
    Prefs::SetInt(CurrentLevelIndexKey(m), index);
}
int SaveSystem::GetCurrentLevelIndex(ModeType m, int def) {
    return Prefs::GetInt(CurrentLevelIndexKey(m), def);
}

void SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType m, int levelNum, int index) {
    Prefs::SetInt(SearchAreaIndexKey(m, levelNum), index);
}
int SaveSystem::GetCurrentLevelSearchAreaIndex(ModeType m, int levelNum, int def) {
    return Prefs::GetInt(SearchAreaIndexKey(m, levelNum), def);
}

void SaveSystem::SetTotalLevelsUnlocked(ModeType m, int index) {
    Prefs::SetInt(TotalLevelsUnlockedKey(m), index);
}
int SaveSystem::GetTotalLevelsUnlocked(ModeType m, int def) {
    return Prefs::GetInt(TotalLevelsUnlockedKey(m), def);
}

void SaveSystem::SetPremiumLevelCompleted(ModeType m, int index, int value) {
    Prefs::SetInt(PremiumLevelCompletedKey(m, index), value);
}
int SaveSystem::GetPremiumLevelCompleted(ModeType m, int index) {
    return Prefs::GetInt(PremiumLevelCompletedKey(m, index), 0);
}

void SaveSystem::SetDetectableItemCollectedState(int mode, int levelNum, int i, bool state) {
    SetBool(ItemCollectedKey(mode, levelNum, i), state);
}
bool SaveSystem::GetDetectableItemCollectedState(int mode, int levelNum, int i) {
    return GetBool(ItemCollectedKey(mode, levelNum, i), false);
}
void SaveSystem::ResetDetectableItemCollectedState(int mode, int levelNum, int i) {
    // The entry stays in the store with the value 0, which the getter reads as not collected.
    Prefs::SetInt(ItemCollectedKey(mode, levelNum, i), 0);
}

void SaveSystem::SetCollectedItemsInTheLevel(int mode, int levelNum, int count) {
    Prefs::SetInt(ItemsCollectedInLevelKey(mode, levelNum), count);
}
int SaveSystem::GetCollectedItemsInTheLevel(int mode, int levelNum) {
    return Prefs::GetInt(ItemsCollectedInLevelKey(mode, levelNum), 0);
}
void SaveSystem::ResetItemsCollectedInThisLevel(int mode, int levelNum) {
    Prefs::SetInt(ItemsCollectedInLevelKey(mode, levelNum), 0);
}

int SaveSystem::GetCollectedCoinsValue() {
    return Prefs::GetInt("TotalCoins", 0);
}
void SaveSystem::SetCollectedCoinsValue(int value) {
    // Uses the same entry as TotalCoins, so both pairs of accessors see one balance. With 100
    // stored, a value of -30 leaves 70.
    Prefs::SetInt("TotalCoins", SaturatingAdd(Prefs::GetInt("TotalCoins", 0), value));
}

namespace {

// The store, the level and the rewards read counts with different defaults (0, 5 and 0). The
// first use of a count that was never stored writes the free ones, so that all of them see the
// same count and a purchase or a reward adds to it instead of writing over it.
std::string PowerUpKeyWithFreeCount(PowerUpType t) {
    std::string key(PowerUpTypeName(t));
    // HasKey tells a count that was spent down to 0 from one that was never stored; testing the
    // value for 0 would hand out the free ones again.
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, SaveSystem::StartingPowerUpCount);
    return key;
}

}  // namespace

void SaveSystem::SetPowerUpCounter(PowerUpType t, int amount) {
    // Writes the amount without the free ones. Once this has run the key exists, so a later read
    // or increment starts from this amount.
    Prefs::SetInt(std::string(PowerUpTypeName(t)), amount);
}
int SaveSystem::GetPowerUpCounter(PowerUpType t, int def) {
    // The key is built first, and that stores the starting count if there was none, so the
    // caller's default does not decide a new player's count.
    return Prefs::GetInt(PowerUpKeyWithFreeCount(t), def);
}
void SaveSystem::IncrementInPowerUpCounter(PowerUpType t, int amount) {
    std::string key = PowerUpKeyWithFreeCount(t);
    // A first increment of 3 finds the 5 just stored and writes 8.
    Prefs::SetInt(key, SaturatingAdd(Prefs::GetInt(key, 0), amount));
}

void SaveSystem::SetAchievementProgress(int index, int progressValue) {
    Prefs::SetInt(AchievementProgressKey(index), progressValue);
}
int SaveSystem::GetAchievementProgress(int index, int def) {
    return Prefs::GetInt(AchievementProgressKey(index), def);
}
void SaveSystem::SetAchievementCompleted(int index, int total, bool isCompleted) {
    SetBool(AchievementCompletedKey(index, total), isCompleted);
}
bool SaveSystem::GetAchievementCompleted(int index, int total, bool def) {
    return GetBool(AchievementCompletedKey(index, total), def);
}

}  // namespace peekaro
