#pragma once
// The main menu's achievements, daily rewards and reward pop-up, with the two buttons that open
// them from the level list's heading until the tab bar does.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace peekaro {

class MainMenuManager;

// Sets the manager's achievement and daily-reward panels. Returns the back controls of what it
// built, topmost first.
std::vector<Ref<ui::Button>> BuildRewardPanels(Scene& scene, Transform* root,
                                               Transform* levelListPanel, MainMenuManager* manager);

}  // namespace peekaro
