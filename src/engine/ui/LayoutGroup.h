#pragma once
// Arranges the active children of its element in a row (HorizontalLayoutGroup), a column
// (VerticalLayoutGroup) or a grid (GridLayoutGroup), in sibling order, inside the padding.
// Rows and columns put `spacing` between neighbours:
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

// Base of the layout groups: padding, where the block of children sits, and the children
// that take part (active ones without LayoutElement.ignoreLayout).
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Preferred size of the element: its padding plus what its children need.
    virtual Vec2 GetPreferredSize() const = 0;
    virtual Vec2 GetMinSize() const {
        return {padding.left + padding.right, padding.top + padding.bottom};
    }
    // Places the children inside an element of `size` (reference units).
    virtual void Arrange(Vec2 size) = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    std::vector<RectTransform*> Children() const;
    // Puts a child's top-left corner at (left, top) from the element's top-left, at `size`.
    static void Place(RectTransform* child, float left, float top, Vec2 size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vec2 GetPreferredSize() const override;
    void Arrange(Vec2 size) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

  private:
    std::vector<RectTransform*> Ordered() const;
    bool horizontal_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

// Children in a grid of equal cells, filled row by row from the top-left. The number of
// columns fits the element's width (Flexible), or is fixed, or follows from a fixed number
// of rows.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
  public:
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns for `count` children in an element `width` wide.
    int ColumnsFor(int count, float width) const;
    Vec2 GetPreferredSize() const override;
    void Arrange(Vec2 size) override;
};

}  // namespace peekaro::ui
