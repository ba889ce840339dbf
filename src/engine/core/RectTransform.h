#pragma once
// Transform of an interface element: anchors and pivot relative to the parent rectangle, an
// anchored position and a size delta, in canvas reference units (1080 x 1920 reference).
// The layout of rectangles on screen is computed by the interface module (engine/ui).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace peekaro {

class RectTransform : public Transform {
  public:
    const char* TypeName() const override { return "RectTransform"; }
    bool IsRectTransform() const override { return true; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // Position of the pivot relative to the anchor reference point.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }

    // The element's rectangle in its parent's local units, given the parent's rectangle size
    // (computed by the layout; a root's parent is the canvas).
    Rect RectInParent(Vec2 parentSize) const {
        Vec2 aMin{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
        Vec2 aMax{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
        Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
        Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
        Vec2 pivotPos = anchorRef + anchoredPosition_;
        return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
    }

  private:
    Vec2 anchoredPosition_{};
};

}  // namespace peekaro
