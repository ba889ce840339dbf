// The level-completed panel: stars, the level's title and the way back to the menu.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Fills in the manager's fields for the panel and its title text, and gives the back key the same
// action as the Continue button.
BackControl BuildLevelCompletedPanel(Transform* root, PeekaroUIManager* ui) {
    Panel done = MakePanel(root, "LevelCompletedPanel", {840, 860}, "Well Done!", "emoji:1F3C6");
    SceneObject* stars = MakeRect(done.card, "Stars", kCentre, {0, 10}, {420, 120});
    // The offsets (i - 1) * 130 put the stars at -130, 0 and 130, with the middle one raised by 16
    // to form a shallow arch.
    for (int i = 0; i < 3; ++i)
        Picture(stars->transform(), "Star", kCentre,
                {static_cast<float>(i - 1) * 130, i == 1 ? 16.0f : 0.0f}, {110, 110}, "emoji:2B50");
    ui->levelCompletedPanelLevelNumTxt =
        Label(done.card, "LevelTitle", kCentre, {0, -120}, {760, 90}, " Complete", 56, kTitleColor);
    ui::Button* doneButton =
        TextButton(done.card, "ContinueButton", {0, -290}, {560, 140}, kGreenButtonSprite,
                   "Continue", Call(ui, &PeekaroUIManager::CompletedPanelReturnBtn));
    ui->levelCompletedPanel = done.root;
    // The panel's only button is also its back control.
    return {done.root, doneButton};
}

}  // namespace peekaro::screens::gameplay
