// The top bar: the logo, the title and the coin balance with its button to the store.

#include "game/menu/MainMenuManager.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

// Returns the coin count label so the caller can keep it current; it reads "00" until something
// writes to it.
ui::Text* TopBar(Scene& scene, Transform* root, MainMenuManager* manager) {
    ui::Image* bar = Panel(scene, "Top bar", root, kTopStretch, {0, 0}, {0, 210},
                           "shape:panel:40:#1f3f8f:#15296a:6", {1, 1, 1, 0.94f});
    // The bar catches presses itself, so they don't reach whatever lies behind it.
    bar->raycastTarget = true;
    Transform* t = bar->transform();
    Picture(scene, "Logo", t, kLeftMiddle, {34, -6}, {130, 130}, "emoji:1F50D");
    Label(scene, "Title", t, kLeftMiddle, {176, -4}, {420, 120}, "<b>Peekaro</b>", 88,
          Color::White(), ui::TextAnchor::MiddleLeft);

    ui::Image* pill = Panel(scene, "Coins", t, kRightMiddle, {-150, -6}, {330, 110},
                            "shape:panel:55:#0f1d4a:#ffd54a:6");
    // The pill is display only: a press on it doesn't open the store, the plus button does.
    pill->raycastTarget = false;
    Picture(scene, "Coin", pill->transform(), kLeftMiddle, {10, 0}, {96, 96}, "emoji:1FA99");
    ui::Text* coins = Label(scene, "Coin count", pill->transform(), kStretch, {36, 2}, {-120, 0},
                            "<b>00</b>", 60, Hex("#ffe17a"));
    // It takes up 34 to 138 units from the right edge and the pill starts at 150, so 12 units
    // separate them.
    ui::Button* plus = PanelButton(scene, "Get coins", t, kRightMiddle, {-34, -6}, {104, 104},
                                   "shape:panel:52:#34c759:#ffffff:6");
    Label(scene, "Plus", plus->transform(), kStretch, {0, 4}, {0, 0}, "<b>+</b>", 80);
    Ref<MainMenuManager> m(manager);
    // A press with no manager is ignored.
    plus->onClick.AddPersistentListener([m] {
        if (m) m->OpenStorePanel();
    });
    return coins;
}

}  // namespace peekaro::screens::menu
