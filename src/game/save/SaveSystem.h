#pragma once
// Static accessor of everything the game stores: progress, currency, power-ups, tutorial flags,
// achievements and sound settings. It keeps no state; every write goes straight to the store.
//
// Keys are built by plain concatenation (no separators); booleans are stored as 1/0 and read
// as true when the stored integer is greater than 0.

#include <string>

#include "game/common/GameTypes.h"

namespace peekaro {

class SaveSystem {
  public:
    // Properties: getter and setter share the name.
    static bool FirstTimeClickObjTutorialCompleted();
    static void FirstTimeClickObjTutorialCompleted(bool value);
    static bool FindItemsFromListTutorialCompleted();
    static void FindItemsFromListTutorialCompleted(bool value);
    static bool FirstTimeMagnifierPowerTutorialCompleted();
    static void FirstTimeMagnifierPowerTutorialCompleted(bool value);
    static bool FirstTimeCompassPowerTutorialCompleted();
    static void FirstTimeCompassPowerTutorialCompleted(bool value);
    static bool CoinsCollectionPanalFreeCoinsAvailable();
    static void CoinsCollectionPanalFreeCoinsAvailable(bool value);
    static bool CoinsCollectionPanalRewardedVideoOneAvailable();
    static void CoinsCollectionPanalRewardedVideoOneAvailable(bool value);
    static bool CoinsCollectionPanalRewardedVideoTwoAvailable();
    static void CoinsCollectionPanalRewardedVideoTwoAvailable(bool value);
    static bool CoinsCollectionPanalRewardedVideoThreeAvailable();
    static void CoinsCollectionPanalRewardedVideoThreeAvailable(bool value);
    static int TotalCoins();
    static void TotalCoins(int value);  // overwrites, unlike SetCollectedCoinsValue
    static int TotalBolts();
    static void TotalBolts(int value);
    static bool IsSoundOn();
    static void IsSoundOn(bool value);
    static bool IsMusicOn();
    static void IsMusicOn(bool value);
    static bool IsVibrationOn();
    static void IsVibrationOn(bool value);

    static void SetCurrentModeTypeIndex(int modeTypeIndex);
    static int GetCurrentModeTypeIndex(int defaultModeTypeIndex);

    static void SetCurrentLevelIndex(ModeType modeType, int index);
    static int GetCurrentLevelIndex(ModeType modeType, int defaultIndex);

    static void SetCurrentLevelSearchAreaIndex(ModeType modeType, int currentLevelNum, int index);
    static int GetCurrentLevelSearchAreaIndex(ModeType modeType, int currentLevelNum,
                                              int defaultIndex);

    static void SetTotalLevelsUnlocked(ModeType modeType, int index);
    static int GetTotalLevelsUnlocked(ModeType modeType, int defaultIndex);

    static void SetPremiumLevelCompleted(ModeType modeType, int index, int value);
    static int GetPremiumLevelCompleted(ModeType modeType, int index);

    static void SetDetectableItemCollectedState(int modeTypeIndex, int levelNum, int i, bool state);
    static bool GetDetectableItemCollectedState(int modeTypeIndex, int levelNum, int i);
    static void ResetDetectableItemCollectedState(int modeTypeIndex, int levelNum, int i);

    static void SetCollectedItemsInTheLevel(int modeTypeIndex, int levelNum, int count);
    static int GetCollectedItemsInTheLevel(int modeTypeIndex, int levelNum);
    static void ResetItemsCollectedInThisLevel(int modeTypeIndex, int levelNum);

    static int GetCollectedCoinsValue();
    static void SetCollectedCoinsValue(int value);  // adds; value may be negative

    // The free power-ups of a player who never had any. The first read or increment of a count
    // that was never stored writes this, whatever default the caller names, so that every reader
    // agrees; a stored count, 0 included, is never replaced.
    static constexpr int StartingPowerUpCount = 5;
    static void SetPowerUpCounter(PowerUpType powerUpType, int amount);
    static int GetPowerUpCounter(PowerUpType powerUpType, int defaultPowerUpValues);
    static void IncrementInPowerUpCounter(PowerUpType powerUpType, int amount);

    static void SetAchievementProgress(int index, int progressValue);
    static int GetAchievementProgress(int index, int defaultValue);
    static void SetAchievementCompleted(int index, int totalItemsToUnlockThis, bool isCompleted);
    static bool GetAchievementCompleted(int index, int totalItemsToUnlockThis, bool defaultValue);

    // Key builders, public so the keys can be checked and shared with direct readers.
    static std::string ModeName(ModeType modeType);
    static std::string CurrentLevelIndexKey(ModeType modeType);
    static std::string SearchAreaIndexKey(ModeType modeType, int levelNum);
    static std::string TotalLevelsUnlockedKey(ModeType modeType);
    static std::string PremiumLevelCompletedKey(ModeType modeType, int index);
    static std::string ItemCollectedKey(int modeTypeIndex, int levelNum, int i);
    static std::string ItemsCollectedInLevelKey(int modeTypeIndex, int levelNum);
    static std::string AchievementProgressKey(int index);
    static std::string AchievementCompletedKey(int index, int totalItemsToUnlockThis);
};

}  // namespace peekaro
