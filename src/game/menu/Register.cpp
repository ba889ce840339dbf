/*
 * Registers the menu's components exactly once, after the engine and game libraries they build on.
 * The component functions are declared by hand here and defined beside their components, so a new
 * menu component needs both a declaration and a call in RegisterGameMenu.
 */
#include "game/menu/Register.h"

#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"
#include "engine/tween/Register.h"
#include "engine/ui/Register.h"
#include "game/ads/Register.h"
#include "game/common/Register.h"
#include "game/remote/Register.h"
#include "game/save/Register.h"
#include "game/sound/Register.h"
#include "game/timers/Register.h"

namespace peekaro {

// Each in its component's source file.
void RegisterLevelSelectionComponent();
void RegisterLevelSelectionButtonComponent();
void RegisterLoadSceneComponent();
void RegisterMainMenuManagerComponent();
void RegisterPremiumLevelSelectionButtonsComponent();
void RegisterPremiumLevelSelectionComponent();
void RegisterSettingsPanelComponent();
void RegisterStoreComponent();

void RegisterAchievementPanelButtonComponent();
void RegisterAchievementPanelComponent();
void RegisterPowerUpRewardPanelComponent();
void RegisterRewardItemComponent();
// This name and the next differ only in spelling and are two separate functions. Each must match
// its definition exactly, or the link fails.
void RegisterDailyRewradsComponent();
void RegisterDailyRewardsComponent();

void RegisterGameMenu() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a registration that led back here would return at once
    // instead of recursing.
    registered = true;
    // Libraries come first, so their registrations are complete before the first menu component is
    // added.
    RegisterEngineRender();
    RegisterGameRemote();
    RegisterEngineAudio();
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterEngineStorage();
    RegisterEngineTween();
    RegisterEngineUi();
    RegisterGameAds();
    RegisterGameCommon();
    RegisterGameSave();
    RegisterGameSound();
    RegisterGameTimers();
    // The menu's own components start here, the reward panels last.
    RegisterLevelSelectionComponent();
    RegisterLevelSelectionButtonComponent();
    RegisterLoadSceneComponent();
    RegisterMainMenuManagerComponent();
    RegisterPremiumLevelSelectionButtonsComponent();
    RegisterPremiumLevelSelectionComponent();
    RegisterSettingsPanelComponent();
    RegisterStoreComponent();
    RegisterAchievementPanelButtonComponent();
    RegisterAchievementPanelComponent();
    RegisterPowerUpRewardPanelComponent();
    RegisterRewardItemComponent();
    RegisterDailyRewradsComponent();
    RegisterDailyRewardsComponent();
}

}  // namespace peekaro
