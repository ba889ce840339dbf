#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this element when unset), with
// inertia after release and, with Elastic movement, a rubber-band pull past the ends that
// springs back over about `elasticity` seconds. Positions are normalised: 0 shows the content's
// left (bottom) end, 1 its right (top) end. The viewport clips what is drawn in it
// (clipViewport), so the strip's entries outside it are neither seen nor hit.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace peekaro::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    const char* TypeName() const override { return "ScrollRect"; }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    bool clipViewport = true;
    float scrollSensitivity = 60.0f;  // content units per wheel step
    Event<Vec2> onValueChanged;       // normalised position after it changed
    Vec2 velocity;                    // content units per second

    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vec2 normalizedPosition() {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 v) {
        SetHorizontalNormalizedPosition(v.x);
        SetVerticalNormalizedPosition(v.y);
    }

    Transform* ViewportTransform() const;
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // The wheel: a strip that scrolls one way only takes the wheel's steps along that way.
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    // View and content bounds in viewport units; false when not laid out under a canvas.
    bool UpdateBounds(Bounds& view, Bounds& contentBounds, float& unitsToAnchored);
    Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(int axis, float value);
    bool Interactable() const;

    bool dragging_ = false;
    int dragPointer_ = -1;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace peekaro::ui
