#pragma once
// One entry of the item list: kind, position, found and total counts, check mark.
//
// ObjectFound is virtual so that game_play, which game_hud builds on, needs no link to game_hud.

#include <cstdint>

#include "engine/core/Component.h"

namespace peekaro {

class ScrollViewItem : public Component {
  public:
    const char* TypeName() const override { return "ScrollViewItem"; }

    int32_t uniqueIndex = 0;
    int32_t scrollViewIndex = 0;
    int32_t itemsCollected = 0;
    int32_t totalItemsInTheScene = 0;

    virtual void UpdateUIElements();
    virtual void ObjectFound();
};

}  // namespace peekaro
