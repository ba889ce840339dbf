#pragma once
// The stored state of the daily rewards: how many rewards of the current cycle are unlocked,
// which are claimed, and whether the game was opened before.

#include <string>

namespace peekaro {

class DailyRewardsSaveSystem {
  public:
    // "TotalRewardsUnlocked", default 0.
    static int TotalRewardsUnlocked();
    static void TotalRewardsUnlocked(int value);

    // "DailyRewardsIndex={i}": 1 when claimed; only exactly 1 reads as claimed.
    static void SetIsRewardClaimed(int rewardIndex, bool state);
    static bool GetIsRewardClaimed(int rewardIndex);

    // "OpenFirstTime", present once the game was first opened.
    static bool WasOpenedBefore();
    static void SetOpenedFirstTime();

    static std::string RewardClaimedKey(int rewardIndex);
};

}  // namespace peekaro
