#pragma once
// The builders of the gameplay interface's parts, one file each, called by BuildGameplayHud in
// drawing order. Each fills in the PeekaroUIManager fields of its part; a panel's builder returns
// the panel with the control that the back key presses while it is open.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/screens/gameplay/GameplayHud.h"

namespace peekaro::screens::gameplay {

using BackControl = PeekaroUIManager::BackControl;

// A press handler that calls `fn` on the interface manager while the manager lives.
inline std::function<void()> Call(Ref<PeekaroUIManager> self, void (PeekaroUIManager::*fn)()) {
    return [self, fn] {
        if (self) (self.get()->*fn)();
    };
}

// The gameplay menu's parts, under its panel `m`.
// Returns the bar, under which a limited level hangs its countdown or moves counter.
Transform* BuildTopBar(Transform* m, PeekaroUIManager* ui);
void BuildBottomBar(Transform* m, PeekaroUIManager* ui);
void BuildPowerUpButtons(Transform* m, PeekaroUIManager* ui);

// The item list's entry template, laid out in the list's content.
SceneObject* MakeEntry(Transform* content);

// The layer of flying pictures and markers with their templates, and the pop-up beside a find.
void BuildSpawnedUI(Transform* root, PeekaroUIManager* ui);
void BuildContentOnClick(Transform* root, PeekaroUIManager* ui);

// The panels on the canvas `root`, bottom to top.
BackControl BuildPausePanel(Transform* root, PeekaroUIManager* ui);
BackControl BuildUnlockNewAreaPanel(Transform* root, PeekaroUIManager* ui);
BackControl BuildTwoXCoinsPanel(Transform* root, PeekaroUIManager* ui);
BackControl BuildMagnifierRewardedAdPanel(Transform* root, PeekaroUIManager* ui);
BackControl BuildCompassRewardedAdPanel(Transform* root, PeekaroUIManager* ui);
BackControl BuildLevelCompletedPanel(Transform* root, PeekaroUIManager* ui);
// The store panel of the gameplay screen, at the menu store's prices.
GameplayStorePanel MakeStorePanel(Transform* canvas, Ref<PeekaroUIManager> ui);
BackControl BuildAlertPopUp(Transform* root, PeekaroUIManager* ui);

}  // namespace peekaro::screens::gameplay
