#pragma once
// One entry of the item list: kind, position, found and total counts, check mark.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace peekaro {

class ScrollViewItem : public Component {
  public:
    const char* TypeName() const override { return "ScrollViewItem"; }

    Ref<ui::Image> itemImage;
    Ref<ui::Text> countText;
    Ref<SceneObject> tickImage;
    // The entry's press control; the list adds its scroll-into-view handler to it.
    Ref<ui::Button> button;
    int32_t uniqueIndex = 0;
    int32_t scrollViewIndex = 0;
    int32_t itemsCollected = 0;
    int32_t totalItemsInTheScene = 0;

    void UpdateUIElements();
    void ObjectFound();
};

}  // namespace peekaro
