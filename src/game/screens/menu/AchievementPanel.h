#pragma once
// The achievements panel of the main menu: one row per kind of object and threshold, with the
// power-ups it gives.

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class AchievementPanel;
class MainMenuManager;

struct MenuAchievement {
    AchievementType type;
    int threshold;
    PowerUpType reward;
    int amount;
};

// The rows in the order shown: a few thresholds for every kind the shipped levels count, spaced
// so that playing a mode's levels meets a new claim every level or two.
const std::vector<MenuAchievement>& MenuAchievements();

// The sheet with its scrolling rows, hidden; `closeOut` is its close control.
AchievementPanel* BuildAchievementPanel(Scene& scene, Transform* root, MainMenuManager* manager,
                                        ui::Button*& closeOut);

}  // namespace peekaro
