#pragma once
// Arranges the active children of its element in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order, inside the padding, `spacing` apart.
//
//   childAlignment        where the row sits when it is smaller than the element
//   childControlWidth/Height   the group sets the children's sizes to their preferred sizes
//                         (LayoutElement, Text, Image); otherwise their own sizes are kept
//   childForceExpandWidth/Height   spare room along the row is shared out among the children
//                         (grown when their size is controlled, else spread out); across the
//                         row they fill the element's height (width for a column)
//
// The group places children by setting their anchors to the top-left corner, their anchored
// position and (when controlled) their size, every frame before the interface is used or
// drawn, and at once through LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace peekaro::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    // Preferred size of the element: its padding plus its children's preferred sizes.
    Vec2 GetPreferredSize() const;
    Vec2 GetMinSize() const;
    // Places the children inside an element of `size` (reference units).
    void Arrange(Vec2 size);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

  private:
    std::vector<RectTransform*> Children() const;
    bool horizontal_;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace peekaro::ui
