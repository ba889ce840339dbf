#pragma once
// Where interface elements are on screen. Each element's RectTransform is laid out in its
// parent's rectangle (RectTransform::RectInParent); the root canvas's rectangle is the screen in
// reference units. An element's geometry is a map from its local units (origin at its pivot)
// to screen pixels plus its local rectangle, so scale and rotation of any ancestor apply.
// Layout is computed when asked, from the current state, so nothing goes stale.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Affine2.h"

namespace peekaro::ui {

class Canvas;

struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;          // null for an element with a plain Transform
    Canvas* canvas = nullptr;               // the root canvas
    Affine2 toScreen;                       // local units -> screen pixels
    Rect localRect;                         // the element's rectangle in its local units
    std::optional<Rect> clip;               // screen rectangle that clips it (RectMask2D above)
    bool startsClip = false;                // this element clips its children (and itself)
    const Transform* clipsChild = nullptr;  // a scroll view's viewport child that clips
    float alpha = 1;                        // product of the CanvasGroup alphas above and on it
    bool blocksRaycasts = true;
    bool interactable = true;
    float canvasScale = 1;  // screen pixels per reference unit

    Rect ScreenBounds() const { return toScreen.Bounds(localRect); }
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen.Inverse().Apply(screen); }
};

class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    // Return false to skip the element's children.
    virtual bool Enter(const UiNode& node) = 0;
    virtual void Leave(const UiNode& /*node*/) {}
};

class UiTree {
  public:
    // The root canvas above (or on) `t`, if it is active and enabled.
    static Canvas* RootCanvasOf(const Transform* t);
    // Geometry of one element; empty when it is not under an active root canvas. Inactive
    // elements get their geometry too (as if active), for layout.
    static std::optional<UiNode> Resolve(const Transform* t);
    // Visits the active elements of a root canvas in drawing order: a parent before its
    // children, siblings in order.
    static void Walk(Canvas& canvas, UiVisitor& visitor);
    // Whether the CanvasGroups on and above `t` let it be used (no geometry is computed).
    static bool GroupsAllowInteraction(const Transform* t);
    // The canvas node itself.
    static UiNode CanvasNode(Canvas& canvas);
    // The child's node given its parent's.
    static UiNode ChildNode(const UiNode& parent, SceneObject* child);
};

// Helpers in the manner of the engines this one mirrors. The layout reads a RectTransform's
// anchors, pivot, anchored position, size, rotation and scale, not its localPosition: move
// interface elements through the anchored position (the AnchorPos tweens), aiming at another
// element with GetPivotScreenPoint and ScreenPointToAnchoredPosition.
namespace RectTransformUtility {
// The element's rectangle on screen (its bounding box when rotated); empty rect when it is not
// under a canvas.
Rect GetScreenRect(const RectTransform* rt);
// Where the element's pivot is on screen; empty when it is not under a canvas.
std::optional<Vec2> GetPivotScreenPoint(const RectTransform* rt);
// Corners on screen: bottom-left, top-left, top-right, bottom-right.
bool GetScreenCorners(const RectTransform* rt, Vec2 out[4]);
// The screen point in the element's local units (origin at its pivot).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint);
// The anchored position that puts the element's pivot on `screenPoint` (flying pictures aim
// at other elements this way).
std::optional<Vec2> ScreenPointToAnchoredPosition(const RectTransform* rt, Vec2 screenPoint);
// The size of the element's rectangle in its own units.
Vec2 GetSize(const RectTransform* rt);
}  // namespace RectTransformUtility

}  // namespace peekaro::ui
