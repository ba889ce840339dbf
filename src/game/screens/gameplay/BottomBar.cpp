// The bottom bar: the level name and the item-list strip.

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Builds the bar and hands the manager the level name label, the scroll parts and an entry
// factory. The item list starts empty, since no entry is made here.
void BuildBottomBar(Transform* m, PeekaroUIManager* ui) {
    // Stretched across the parent, so -40 is a margin: 1040 wide on a 1080 canvas.
    SceneObject* bottom =
        MakeRect(m, "BottomBar", {{0, 0}, {1, 0}, {0.5f, 0}}, {0, 20}, {-40, 350});
    AddImage(bottom, kBarSprite, Color::White(), true);
    Transform* b = bottom->transform();
    // Its pivot is its centre, so the tab straddles the bar's top edge, 39 units on each side.
    SceneObject* nameTab =
        MakeRect(b, "LevelNameTab", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, 0}, {520, 78});
    AddImage(nameTab, "shape:panel:38:#e86a3c:#a8401f:5");
    ui->levelNameOnBottomBar = Label(nameTab->transform(), "LevelName", kStretch, {0, 2}, {-30, 0},
                                     "Rural Island", 46, Color::White());

    // Height is 350 - 96 = 254. The shift of -24 turns the even margins of 48 into 72 above, clear
    // of the name tab, and 24 below.
    SceneObject* list = MakeRect(b, "ItemList", kStretch, {0, -24}, {-40, -96});
    AddImage(list, "shape:panel:30:#0b2230a0:#0b2230a0:1", Color::White(), true);
    auto* scroll = list->AddComponent<ui::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ui::MovementType::Clamped;
    // The viewport's pivot sits at its left edge, so scrolling to an entry centres it.
    SceneObject* viewport =
        MakeRect(list->transform(), "Viewport", {{0, 0}, {1, 1}, {0, 0.5f}}, {}, {0, 0});
    SceneObject* content =
        MakeRect(viewport->transform(), "Content", {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {0, 0});
    auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 18;
    row->padding = {18, 18, 10, 10};
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = true;
    row->childControlHeight = true;
    // Content starts with zero width and grows rightwards from its left edge as entries arrive.
    // Only the width is fitted; the height follows the viewport.
    auto* fitter = content->AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = ui::FitMode::PreferredSize;
    scroll->content = RectOf(content);
    scroll->viewport = RectOf(viewport);
    ui->scrollRect = scroll;
    ui->scrollViewContentTrans = RectOf(content);
    // A function rather than a hidden object: each call builds a new entry under `parent`.
    ui->scrollViewItemTemplate = [](Transform* parent) { return MakeEntry(parent); };
}

}  // namespace peekaro::screens::gameplay
