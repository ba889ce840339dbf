#pragma once
// The gameplay screen's share of the time and move limits: the countdown and the moves counter
// below the top bar, and the two failure panels, each with a continue-for-video and a back
// button. All are built hidden into the screen's LimitViews, where a limited level's limit
// component finds them.
//
// Called by the gameplay interface builder:
//   auto* limits = canvasObject->AddComponent<LimitViews>();
//   BuildLimitDisplays(*limits, topBar);      // right after the top bar
//   BuildLimitFailurePanels(*limits, canvas); // among the panels, below the completion panel

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/hud/LimitViews.h"
#include "game/screens/gameplay/GameplayPanelLook.h"

namespace peekaro {

struct LimitFailurePanel {
    SceneObject* root = nullptr;  // hidden
    ui::Button* continueButton = nullptr;
    ui::Button* backButton = nullptr;
};

// TimerDisplay.cpp, MovesDisplay.cpp: "<color=red>Time</color> 02:00", "<color=red>Moves </color>
// 60/60".
screens::gameplay::TopBarTab BuildTimerDisplay(Transform* topBar);
screens::gameplay::TopBarTab BuildMovesDisplay(Transform* topBar);
// TimeOutPanel.cpp, OutOfMovesPanel.cpp.
LimitFailurePanel BuildTimeOutPanel(Transform* canvas);
LimitFailurePanel BuildOutOfMovesPanel(Transform* canvas);

void BuildLimitDisplays(LimitViews& views, Transform* topBar);
void BuildLimitFailurePanels(LimitViews& views, Transform* canvas);

}  // namespace peekaro
