// The panel that announces a newly unlocked search area.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// The refusal is the way back out of this panel, so its button and not Play is returned with the
// root. The panel comes hidden from MakePanel, and `ui` shows it through the field set below.
BackControl BuildUnlockNewAreaPanel(Transform* root, PeekaroUIManager* ui) {
    Panel area = MakePanel(root, "UnlockNewAreaPanel", {820, 820}, "New Area!", "emoji:1F5FA");
    Label(area.card, "Body", kCentre, {0, -30}, {720, 140},
          "A new part of the scene is open.\nMore objects are hiding there!", 44, kBodyColor);
    TextButton(area.card, "PlayButton", {0, -190}, {540, 130}, kGreenButtonSprite, "Play",
               Call(ui, &PeekaroUIManager::UnlockNewAreaPlayBtn));
    // Covers 275 to 395 below the card's middle, 20 under Play and 15 above the lower edge.
    ui::Button* areaNo =
        TextButton(area.card, "NoThanksButton", {0, -335}, {540, 120}, kGreyButtonSprite,
                   "No Thanks", Call(ui, &PeekaroUIManager::UnlockNewAreaNoThanksBtn));
    ui->unlockNewAreaPanel = area.root;
    return {area.root, areaNo};
}

}  // namespace peekaro::screens::gameplay
