/*
 * Keeps the found count of one item-list entry: ObjectFound raises it, refreshes the text and
 * turns on the check mark once the total is reached.
 */
#include "game/hud/ScrollViewItem.h"

#include <fmt/format.h>

#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

void ScrollViewItem::UpdateUIElements() {
    // Keeps the text from passing its total: after 3/3, another find makes the count 4 and the
    // text stays.
    if (totalItemsInTheScene < itemsCollected) return;
    if (countText) countText->SetText(fmt::format("{}/{}", itemsCollected, totalItemsInTheScene));
}

void ScrollViewItem::ObjectFound() {
    ++itemsCollected;
    UpdateUIElements();
    // At or above the total, so surplus finds keep the mark on.
    if (itemsCollected >= totalItemsInTheScene && tickImage) tickImage->SetActive(true);
}

PEEKARO_COMPONENT_TYPE(ScrollViewItem, [](auto& t) {
    t.Field("itemImage", &ScrollViewItem::itemImage)
        .Field("countText", &ScrollViewItem::countText)
        .Field("tickImage", &ScrollViewItem::tickImage)
        .Field("button", &ScrollViewItem::button)
        .Field("uniqueIndex", &ScrollViewItem::uniqueIndex)
        .Field("scrollViewIndex", &ScrollViewItem::scrollViewIndex)
        .Field("itemsCollected", &ScrollViewItem::itemsCollected)
        .Field("totalItemsInTheScene", &ScrollViewItem::totalItemsInTheScene)
        .Operation("ObjectFound", &ScrollViewItem::ObjectFound);
});

}  // namespace peekaro
