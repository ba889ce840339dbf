// The alert over everything else, such as "Video Not Available".

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Leaves the text and the root with the manager, which can then fill in a message and show the
// alert. The returned pair lets the back key press OK, so both ways out go through
// CloseAlertPopUp.
BackControl BuildAlertPopUp(Transform* root, PeekaroUIManager* ui) {
    SceneObject* alert = MakeRect(root, "AlertPopUp", kStretch, {}, {});
    AddImage(alert, "", Color{0.02f, 0.06f, 0.10f, 0.5f}, true);
    SceneObject* alertCard = MakeRect(alert->transform(), "Card", kCentre, {}, {720, 420});
    AddImage(alertCard, kCardSprite, Color::White(), true);
    // The text spans 0 to 140 above the card's centre and the button -160 to -40 below it.
    ui->alertPopUpText = Label(alertCard->transform(), "Text", kCentre, {0, 70}, {640, 140},
                               "Video Not Available", 50, kTitleColor);
    ui::Button* alertOk =
        TextButton(alertCard->transform(), "OkButton", {0, -100}, {360, 120}, kBlueButtonSprite,
                   "OK", Call(ui, &PeekaroUIManager::CloseAlertPopUp));
    alert->SetActive(false);
    ui->alertPopUpObj = alert;
    return {alert, alertOk};
}

}  // namespace peekaro::screens::gameplay
