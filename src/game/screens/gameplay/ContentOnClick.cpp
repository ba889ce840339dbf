// The pop-up beside a find: the kind's picture and how many of it remain.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

void BuildContentOnClick(Transform* root, PeekaroUIManager* ui) {
    // Anchored to the canvas's bottom left corner with the pivot on its own left edge, so a
    // position set later places that edge and the pop-up extends to the right.
    SceneObject* popup =
        MakeRect(root, "ContentOnClick", {{0, 0}, {0, 0}, {0, 0.5f}}, {}, {220, 104});
    AddImage(popup, "shape:panel:50:#ffffff:#e86a3c:5");
    ui->itemClickImage = Picture(popup->transform(), "ItemImage", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
                                 {12, 0}, {80, 80}, "");
    ui->itemClickImage->preserveAspect = true;
    // Spans 94 to 214 of the 220 units, just past the picture, which covers 12 to 92.
    ui->itemRemainingText = Label(popup->transform(), "Remaining", {{0, 0}, {1, 1}, {0.5f, 0.5f}},
                                  {44, 2}, {-100, 0}, "<b>1/1</b>", 48, kTitleColor);
    popup->SetActive(false);
    ui->contentOnClick = popup;
}

}  // namespace peekaro::screens::gameplay
