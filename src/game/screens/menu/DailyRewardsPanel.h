#pragma once
// The daily rewards of the main menu: the seven days on a sheet with their claim button, the
// pop-up that announces a ready reward, the summary before collecting, and the menu's wall-clock
// timer entry that unlocks one reward a day.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"

namespace peekaro {

class DailyRewards;
class DailyRewrads;
class MainMenuManager;

struct MenuDailyReward {
    int coins;
    int magnifiers;
    int compasses;
};

// Day 1 to day 7.
const std::vector<MenuDailyReward>& MenuDailyRewards();

// The daily-reward entry of the wall-clock timers: its stored start and its interval.
inline constexpr const char* kDailyRewardTimerKey = "DailyRewardsTime";
inline constexpr int kDailyRewardIntervalSeconds = 24 * 60 * 60;

struct DailyRewardsBuilt {
    DailyRewards* panel = nullptr;     // the sheet the menu opens and closes
    DailyRewrads* rewards = nullptr;   // the logic
    ui::Button* sheetClose = nullptr;  // back controls, topmost first
    ui::Button* summaryClose = nullptr;
    ui::Button* popUpClose = nullptr;
};

// `attention` is the looping animation of the menu's entry to the daily rewards, played while a
// reward waits (may be null).
DailyRewardsBuilt BuildDailyRewardsPanel(Scene& scene, Transform* root, MainMenuManager* manager,
                                         TweenAnimation* attention);

}  // namespace peekaro
