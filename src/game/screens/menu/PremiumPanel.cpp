// The premium list on a sheet of its own.

#include "game/common/GameTypes.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PremiumLevelSelection.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

ui::Button* PremiumPanel(Scene& scene, Transform* root, SceneObject* managerObject,
                         MainMenuManager* manager) {
    SceneObject* premiumPanel = nullptr;
    ui::Button* premiumClose = nullptr;
    Transform* premiumCard = Sheet(scene, root, "Premium panel", "Premium Levels", {1000, 1300},
                                   premiumPanel, premiumClose);
    Label(scene, "Subtitle", premiumCard, kTopStretch, {0, -176}, {-80, 60},
          "Play them in any order", 40, Hex("#6a7a99"));
    // Below the subtitle down to a margin above the sheet's rounded bottom corners, so the
    // cards below the fold are cut off inside the sheet.
    Transform* premiumContent = ScrollList(scene, premiumCard, {0, -84}, {0, -312});
    auto* premium = managerObject->AddComponent<PremiumLevelSelection>();
    premium->panelObj = premiumPanel;
    FillList(scene, premium, premiumContent, ModeType::Premium, 3);
    manager->premiumLevelSelectionScript = premium;
    Ref<MainMenuManager> m(manager);
    premiumClose->onClick.AddPersistentListener([m] {
        if (m) m->ClosePremiumLevelSelection();
    });
    premiumPanel->SetActive(false);
    return premiumClose;
}

}  // namespace peekaro::screens::menu
