#pragma once
// The main menu's reward pop-up: a power-up, its amount and a claim button.

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace peekaro {

class PowerUpRewardPanel;

// Hidden; `claimOut` is its claim button.
PowerUpRewardPanel* BuildPowerUpRewardPanel(Scene& scene, Transform* root, ui::Button*& claimOut);

}  // namespace peekaro
