#pragma once
// The builders of the main menu's parts, one file each, called by BuildMainMenuScene in drawing
// order, and the pieces of a level list that the normal and premium lists share.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/screens/menu/MainMenuScene.h"

namespace peekaro {
class MainMenuManager;
class SettingsPanel;
class Store;
}  // namespace peekaro

namespace peekaro::screens::menu {

// A level's card: face, name, caption, bar, and the play, lock and completed faces on the
// right; the button itself is the card.
LevelSelectionButton* LevelCard(Scene& scene, Transform* parent, const MenuLevel& level, int number,
                                bool premium);

// A vertical scroll list filling `parent` inside `inset`; returns its content.
Transform* ScrollList(Scene& scene, Transform* parent, Vec2 position, Vec2 inset);

// Fills a level list with a card per level of `mode`; a card's press starts its level.
template <class List>
void FillList(Scene& scene, List* list, Transform* content, ModeType mode, int minimum) {
    const std::vector<MenuLevel> levels = MenuLevels(mode, minimum);
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelSelectionButton* button = LevelCard(scene, content, levels[i], static_cast<int>(i) + 1,
                                                 mode == ModeType::Premium);
        const int index = static_cast<int>(i);
        Ref<LevelSelectionButton> self(button);
        Ref<List> owner(list);
        button->onClick.AddPersistentListener([owner, self, index] {
            if (List* l = owner.get()) {
                l->LevelNameSave(self.get());
                l->LevelButtonPressed(index);
            }
        });
    }
    list->levelContentTrans = content;
}

// The level list of the normal mode.
// Returns the panel, beside whose heading the reward panels put their buttons.
RectTransform* LevelSelectionPanel(Scene& scene, Transform* root, SceneObject* managerObject,
                         MainMenuManager* manager);

// The top bar; returns its coin balance.
ui::Text* TopBar(Scene& scene, Transform* root, MainMenuManager* manager);
// The bottom bar's two large buttons and the settings gear between them.
void BottomBar(Scene& scene, Transform* root, MainMenuManager* manager);

// The premium list on a sheet of its own; returns the sheet's close control.
ui::Button* PremiumPanel(Scene& scene, Transform* root, SceneObject* managerObject,
                         MainMenuManager* manager);

// The store sheet and its no-video notice, with their close and OK controls.
Store* StorePanel(Scene& scene, Transform* root, MainMenuManager* manager, ui::Button*& closeOut,
                  ui::Button*& noticeOkOut);

// The settings sheet: a row per switch with its icon, name and a sliding knob.
SettingsPanel* SettingsSheet(Scene& scene, Transform* root, MainMenuManager* manager,
                             ui::Button*& closeOut);

}  // namespace peekaro::screens::menu
