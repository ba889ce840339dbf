#pragma once
// Layout of groups and fitters. The interface rebuilds every canvas each frame before it
// takes pointer input and before it draws; code that needs positions at once (after adding
// entries to a list, to scroll to one) forces it.

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace peekaro::ui {

class LayoutRebuilder {
  public:
    // Applies the ContentSizeFitters and layout groups of `root` and everything below it.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Rebuilds below every root canvas.
    static void RebuildAll();
};

namespace LayoutUtility {
// Preferred / minimum size of an element in reference units, as layout groups read it:
// LayoutElement first, then a layout group on it, then its graphic; 0 where none says.
Vec2 GetPreferredSize(RectTransform* rt);
Vec2 GetMinSize(RectTransform* rt);
}  // namespace LayoutUtility

}  // namespace peekaro::ui
