/*
 * Moves a content rectangle inside a viewport by drag, by wheel and by its own motion after
 * release. The handlers work in viewport units: UpdateBounds measures both rectangles there and
 * gives the factor k that turns such units into anchored-position units. CalculateOffset then
 * tells how far the content has pulled away from a view edge, and the drag, wheel and per-frame
 * code undo, soften or spring back that gap. With inertia on, LateUpdate measures velocity while a
 * drag lasts and spends it once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Turns an overshoot into the smaller pull shown on screen. It grows ever more slowly and stays
// below viewSize: with a view of 100, an overshoot of 20 shows as about 9.9 and one of 100 as
// about 35.5. The sign follows overStretching.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, as the common game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step that passes the target lands on it instead, and the velocity becomes zero, so the
    // spring does not swing to the other side.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}

}  // namespace

Transform* ScrollRect::ViewportTransform() const {
    if (RectTransform* v = viewport.get()) return v;
    return transform();
}

// Combines the component's own state with the canvas groups above it, so a group that blocks
// interaction also stops drags and the wheel.
bool ScrollRect::Interactable() const {
    if (!isActiveAndEnabled()) return false;
    return UiTree::GroupsAllowInteraction(transform());
}

bool ScrollRect::UpdateBounds(Bounds& view, Bounds& cb, float& unitsToAnchored) {
    RectTransform* c = content.get();
    if (!c) return false;
    auto viewNode = UiTree::Resolve(ViewportTransform());
    auto contentNode = UiTree::Resolve(c);
    // A viewport scaled to zero has no inverse, so it counts as not laid out.
    if (!viewNode || !contentNode || viewNode->toScreen.Determinant() == 0) return false;
    view = {{viewNode->localRect.xMin(), viewNode->localRect.yMin()},
            {viewNode->localRect.xMax(), viewNode->localRect.yMax()}};
    Affine2 toView = viewNode->toScreen.Inverse() * contentNode->toScreen;
    Rect b = toView.Bounds(contentNode->localRect);
    Vec2 size{b.width, b.height};
    Vec2 centre = b.center();
    // Content smaller than the view behaves as if it filled it, kept at its pivot.
    Vec2 excess = view.size() - size;
    // With a view 100 wide, content 60 wide and pivot.x 0, the excess is 40: the centre moves
    // right by 20 and the width becomes 100, so the left edge stays where it was. The bounds are
    // therefore never smaller than the view.
    if (excess.x > 0) {
        centre.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = view.size().y;
    }
    cb = {centre - size * 0.5f, centre + size * 0.5f};
    // Anchored positions are in the content parent's units. If the viewport's scale on screen is 2
    // and the parent's is 4, the factor is 0.5 and ten viewport units move the content by five. It
    // stays 1 when the parent cannot be resolved or has no scale.
    unitsToAnchored = 1.0f;
    if (Transform* parent = c->parent()) {
        if (auto pn = UiTree::Resolve(parent)) {
            float ps = pn->toScreen.UniformScale();
            if (ps > 0) unitsToAnchored = viewNode->toScreen.UniformScale() / ps;
        }
    }
    return true;
}

// Returns the correction, in viewport units, that closes a gap at a view edge once the content has
// moved by delta. With a view of 0..100 and content of 0..300, a delta of 20 gives -20, while -230
// puts the right end at 70 and gives 30. Axes that do not scroll stay zero, and the 0.001 margin
// absorbs rounding.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float mn = At(cb.min, axis) + At(delta, axis);
        float mx = At(cb.max, axis) + At(delta, axis);
        float minOffset = At(view.min, axis) - mn;
        float maxOffset = At(view.max, axis) - mx;
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

// An axis that does not scroll keeps its present coordinate whatever the caller computed, and an
// unchanged position is not written.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

// Clearing the velocity here stops a running glide before the drag itself begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // The first pointer owns the drag until it ends; a second one cannot restart it and shift the
    // start points.
    if (!Interactable() || dragging_ || !content) return;
    auto viewNode = UiTree::Resolve(ViewportTransform());
    if (!viewNode) return;
    pointerStartLocal_ = viewNode->ScreenToLocal(e.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !Interactable() || !content) return;
    auto viewNode = UiTree::Resolve(ViewportTransform());
    Bounds view, cb;
    float k = 1;
    if (!viewNode || !UpdateBounds(view, cb, k)) return;
    // The position is worked out from where the drag began, not from the last event, so the
    // softened pull past an end does not build up from event to event.
    Vec2 pointerDelta = viewNode->ScreenToLocal(e.position) - pointerStartLocal_;
    Vec2 position = contentStartPosition_ + pointerDelta * k;
    // The bounds describe the content where it is now, so the delta is measured from the present
    // position and divided by k to get viewport units.
    Vec2 offset = CalculateOffset(view, cb, (position - content->anchoredPosition()) / k);
    position += offset * k;
    if (movementType == MovementType::Elastic) {
        // The line above has moved the content fully back to the edge; this gives part of the
        // overshoot back. For an offset of -20 in a view of 100 the content rests about 9.9 past
        // the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x) * k;
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y) * k;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Velocity is left alone, so LateUpdate carries the glide on from here.
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnEnable() {
    // Registration lets UiTree find this scroll view and clip its viewport.
    UiParts::Add(this);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !Interactable() || dragging_) return;
    Bounds view, cb;
    float k = 1;
    if (!UpdateBounds(view, cb, k)) return;
    Vec2 delta = e.scrollDelta;
    // With one scrolling axis the larger wheel component drives it, so a plain vertical wheel step
    // of (0, 1) moves a horizontal strip by 1.
    if (horizontal && !vertical) {
        if (std::fabs(delta.x) < std::fabs(delta.y)) delta.x = delta.y;
        delta.y = 0;
    } else if (vertical && !horizontal) {
        if (std::fabs(delta.y) < std::fabs(delta.x)) delta.y = delta.x;
        delta.x = 0;
    }
    Vec2 position = c->anchoredPosition() + delta * (scrollSensitivity * k);
    // Clamped content stops at the edge at once; an Elastic overshoot is left for LateUpdate to
    // spring back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(view, cb, (position - c->anchoredPosition()) / k) * k;
    velocity = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    UiParts::Remove(this);
    // Dropping the drag here keeps it from resuming when the component is enabled again.
    dragging_ = false;
    dragPointer_ = -1;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // The layout must be settled before UpdateBounds, or the ends would be judged by an outdated
    // content size.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    Bounds view, cb;
    float k = 1;
    if (!UpdateBounds(view, cb, k)) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset(view, cb, {});
    bool moving = velocity.x != 0 || velocity.y != 0;
    if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || moving)) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                At(velocity, axis) = 0;
                continue;
            }
            // Past an end the spring takes over from inertia. It starts with the present velocity,
            // so a fast glide runs on a little before it turns back.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis) * k, speed,
                               elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second leaves about 37% of the speed. Speeds below 1 become zero
                // so that the motion ends.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, axis)) < 1) At(velocity, axis) = 0;
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 o = CalculateOffset(view, cb, (position - c->anchoredPosition()) / k);
            position += o * k;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends the measured speed in gradually, by 20% for a frame of 0.02 s, so one uneven
        // frame does not decide the release speed.
        velocity = Vec2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Comparing positions also catches moves made outside this method, such as by the normalised
    // setters.
    if (hasPrev_ && c->anchoredPosition() != prevPosition_)
        onValueChanged.Invoke(normalizedPosition());
    // Read after the event, so a move made by a listener during it does not raise another one next
    // frame.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

float ScrollRect::NormalizedOnAxis(int axis) {
    Bounds view, cb;
    float k = 1;
    if (!UpdateBounds(view, cb, k)) return 0;
    float hidden = At(cb.size(), axis) - At(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the result is 1 if the content starts
    // before the view and 0 otherwise.
    if (hidden <= 0.001f) return At(view.min, axis) > At(cb.min, axis) + 0.001f ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50 /
    // 200 = 0.25. It can leave 0..1 while the content is pulled past an end.
    return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

// The inverse of NormalizedOnAxis: 0.25 with 200 hidden units puts the content's start 50 before
// the view's. It writes the position directly, so it also works on an axis that users cannot
// scroll, and it ends motion on that axis.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* c = content.get();
    Bounds view, cb;
    float k = 1;
    if (!c || !UpdateBounds(view, cb, k)) return;
    value = math::Clamp01(value);
    float hidden = At(cb.size(), axis) - At(view.size(), axis);
    float contentMin = At(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    At(position, axis) += (contentMin - At(cb.min, axis)) * k;
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
    At(velocity, axis) = 0;
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}

}  // namespace peekaro::ui
