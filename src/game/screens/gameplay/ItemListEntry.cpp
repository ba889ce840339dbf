// The item list's entry: the kind's picture, its count and the tick, the whole card a button.

#include "engine/ui/LayoutElement.h"
#include "game/hud/ScrollViewItem.h"
#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Builds one card and stores its changing pieces, namely picture, count, tick and button, in the
// ScrollViewItem, so that code filling an entry needs no search by child name.
SceneObject* MakeEntry(Transform* content) {
    SceneObject* o =
        MakeRect(content, "ScrollViewItem", {{0, 1}, {0, 1}, {0.5f, 0.5f}}, {}, {200, 236});
    auto* layout = o->AddComponent<ui::LayoutElement>();
    // Repeats the card's own 200 by 236, because a layout group that sizes its children asks for
    // the preferred size and not the rectangle's.
    layout->preferredWidth = 200;
    layout->preferredHeight = 236;
    ui::Image* card = AddImage(o, kCardSprite, Color::White(), true);
    auto* item = o->AddComponent<ScrollViewItem>();
    item->itemImage = Picture(o->transform(), "ItemImage", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
                              {0, -18}, {140, 140}, "");
    // Fits pictures that are not square inside the 140 by 140 box without stretching them.
    item->itemImage->preserveAspect = true;
    SceneObject* countBack = MakeRect(o->transform(), "CountBack",
                                      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {0, 14}, {150, 58});
    AddImage(countBack, "shape:panel:28:#173a4f:#173a4f:1");
    item->countText =
        Label(countBack->transform(), "Count", kStretch, {0, 2}, {0, 0}, "0/0", 40, Color::White());
    // Centred 22 in from the top right corner; being 76 wide, it reaches 38 - 22 = 16 past the
    // card's edges.
    SceneObject* tick =
        MakeRect(o->transform(), "Tick", {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-22, -22}, {76, 76});
    AddImage(tick, "emoji:2705");
    tick->SetActive(false);
    item->tickImage = tick;
    item->button = MakeButton(o, card, nullptr);
    return o;
}

}  // namespace peekaro::screens::gameplay
