// The level list of the normal mode.

#include "game/common/GameTypes.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/MainMenuManager.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

RectTransform* LevelSelectionPanel(Scene& scene, Transform* root, SceneObject* managerObject,
                                   MainMenuManager* manager) {
    // Stretched over the root but 460 shorter, which leaves room for the bars above and below.
    RectTransform* listRt =
        Element(scene, "Level selection panel", root, kStretch, {0, 10}, {0, -460});
    Label(scene, "Heading", listRt, kTopStretch, {0, -6}, {-80, 100}, "<b>Choose a place</b>", 64,
          Color::White());
    // Being 112 shorter and 56 lower moves the top edge down by 112, past the heading that ends at
    // 106, and leaves the bottom edge in place.
    Transform* listContent = ScrollList(scene, listRt, {0, -56}, {0, -112});
    // The list component lives on the manager's object, so hiding panelObj does not switch it off.
    auto* list = managerObject->AddComponent<LevelSelection>();
    list->modeType = ModeType::Normal;
    list->panelObj = listRt->sceneObject();
    FillList(scene, list, listContent, ModeType::Normal, 3);
    manager->levelSelectionScript = list;
    return listRt;
}

}  // namespace peekaro::screens::menu
