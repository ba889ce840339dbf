// The pause panel: back to play, or home to the main menu.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Resume is returned as the back control, so the back key continues the game; leaving for the main
// menu takes a press on Home itself.
BackControl BuildPausePanel(Transform* root, PeekaroUIManager* ui) {
    Panel pausePanel = MakePanel(root, "PausePanel", {760, 760}, "Paused", "emoji:23F8");
    Label(pausePanel.card, "Body", kCentre, {0, -20}, {640, 90}, "Take a breather.", 46,
          kBodyColor);
    ui::Button* resume =
        TextButton(pausePanel.card, "ResumeButton", {0, -150}, {520, 130}, kGreenButtonSprite,
                   "Resume", Call(ui, &PeekaroUIManager::PausePanelBackButton));
    // The button's pointer is not kept, since its handler is already attached and nothing here
    // refers to it again.
    TextButton(pausePanel.card, "HomeButton", {0, -295}, {520, 130}, kBlueButtonSprite, "Home",
               Call(ui, &PeekaroUIManager::PausePanelHomeButton));
    // The manager shows and hides the panel through this root, not through the card inside it.
    ui->pausePanel = pausePanel.root;
    return {pausePanel.root, resume};
}

}  // namespace peekaro::screens::gameplay
