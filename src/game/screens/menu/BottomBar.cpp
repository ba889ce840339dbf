// The bottom bar: the store and premium buttons and the settings gear between them.

#include "game/menu/MainMenuManager.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

// Lays three buttons on a bar 230 units high that stretches along the bottom edge. Store covers
// -520 to -130 from the centre, the gear -85 to 85 and Premium 130 to 520, which leaves 45 units
// between neighbours and 20 at each side of a 1080 wide screen.
void BottomBar(Scene& scene, Transform* root, MainMenuManager* manager) {
    ui::Image* bar = Panel(scene, "Bottom bar", root, kBottomStretch, {0, 0}, {0, 230},
                           "shape:panel:40:#1f3f8f:#15296a:6", {1, 1, 1, 0.94f});
    Transform* t = bar->transform();
    Ref<MainMenuManager> m(manager);
    struct Entry {
        const char* name;
        const char* caption;
        const char* emoji;
        const char* sprite;
        float x;
        // A pointer to the manager's method, so that one loop can build and wire both captioned
        // buttons.
        void (MainMenuManager::*open)();
    };
    const Entry entries[] = {
        {"Store button", "Store", "emoji:1F6D2", "shape:panel:48:#ff9f1c:#ffffff:6", -325,
         &MainMenuManager::OpenStorePanel},
        {"Premium button", "Premium", "emoji:1F451", "shape:panel:48:#a45cff:#ffffff:6", 325,
         &MainMenuManager::OpenPremiumLevelSelection},
    };
    for (const Entry& e : entries) {
        ui::Button* b = PanelButton(scene, e.name, t, kCentre, {e.x, 0}, {390, 150}, e.sprite);
        Picture(scene, "Icon", b->transform(), kLeftMiddle, {22, 0}, {96, 96}, e.emoji);
        Label(scene, "Caption", b->transform(), kStretch, {52, 2}, {-110, 0},
              std::string("<b>") + e.caption + "</b>", 56);
        // Copied out because e refers to the local array, which is gone when this function
        // returns, while the listener lives on with the button.
        auto open = e.open;
        b->onClick.AddPersistentListener([m, open] {
            if (MainMenuManager* mm = m.get()) (mm->*open)();
        });
    }
    ui::Button* gear = PanelButton(scene, "Settings button", t, kCentre, {0, 0}, {170, 170},
                                   "shape:panel:85:#3a7bd5:#ffffff:6");
    Picture(scene, "Gear", gear->transform(), kCentre, {0, 0}, {110, 110}, "emoji:2699");
    gear->onClick.AddPersistentListener([m] {
        if (m) m->OpenSettingsPanel();
    });
}

}  // namespace peekaro::screens::menu
