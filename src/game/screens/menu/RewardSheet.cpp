/*
 * Builds a hidden card with a title band under a dimmer and hands back pointers to its parts, so a
 * caller can add content to the card and later show the whole through the panel.
 */
#include "game/screens/menu/RewardSheet.h"

#include "game/screens/layout/MainMenuArt.h"

namespace peekaro::rewardsheet {

using namespace menuart;

Sheet Build(Scene& scene, Transform* root, const std::string& name, const std::string& title,
            Vec2 size, bool closeButton, Vec2 offset) {
    Sheet sheet;
    sheet.dimmer = Dimmer(scene, name, root);
    sheet.panel = sheet.dimmer->sceneObject();
    ui::Image* card = Panel(scene, "Sheet", sheet.dimmer->transform(), kCentre, offset, size,
                            "shape:panel:56:#f4f7ff:#ffffff:8");
    sheet.card = card->transform();
    Panel(scene, "Title back", sheet.card, kTopStretch, {0, 0}, {0, 170},
          "shape:panel:56:#3a7bd5:#ffffff:8");
    Label(scene, "Title", sheet.card, kTopStretch, {0, -20}, {0, 130}, "<b>" + title + "</b>", 76);
    if (closeButton) {
        sheet.close = CloseButton(scene, sheet.card);
        static_cast<RectTransform*>(sheet.close->transform())->SetAnchoredPosition({20, 20});
    }
    // Title, card and close control all hang beneath the dimmer's object, so this one switch hides
    // them together.
    sheet.panel->SetActive(false);
    return sheet;
}

}  // namespace peekaro::rewardsheet
