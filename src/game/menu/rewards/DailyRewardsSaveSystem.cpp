/*
 * Maps the daily reward state onto integer preferences. It keeps no copy and checks no range, so
 * bounding the count and grouping related writes in a PrefsTransaction are left to the caller.
 */
#include "game/menu/rewards/DailyRewardsSaveSystem.h"

#include "engine/storage/Prefs.h"

namespace peekaro {

int DailyRewardsSaveSystem::TotalRewardsUnlocked() {
    return Prefs::GetInt("TotalRewardsUnlocked", 0);
}

void DailyRewardsSaveSystem::TotalRewardsUnlocked(int value) {
    Prefs::SetInt("TotalRewardsUnlocked", value);
}

std::string DailyRewardsSaveSystem::RewardClaimedKey(int rewardIndex) {
    return "DailyRewardsIndex=" + std::to_string(rewardIndex);
}

void DailyRewardsSaveSystem::SetIsRewardClaimed(int rewardIndex, bool state) {
    Prefs::SetInt(RewardClaimedKey(rewardIndex), state ? 1 : 0);
}

bool DailyRewardsSaveSystem::GetIsRewardClaimed(int rewardIndex) {
    return Prefs::GetInt(RewardClaimedKey(rewardIndex), 0) == 1;
}

// Only the presence of the key counts; the 1 that SetOpenedFirstTime writes is never read here.
bool DailyRewardsSaveSystem::WasOpenedBefore() {
    return Prefs::HasKey("OpenFirstTime");
}

void DailyRewardsSaveSystem::SetOpenedFirstTime() {
    Prefs::SetInt("OpenFirstTime", 1);
}

}  // namespace peekaro
