#pragma once
// What the EventSystem tells the components under the pointer. A component takes part by
// deriving from the handler interfaces it needs; the event goes to the first enabled handler
// found on the hit element or above it.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro::ui {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the pointer went down
    Vec2 scrollDelta;    // wheel steps (y: up positive)
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<SceneObject> pointerPress;  // the element that took the press
    Ref<SceneObject> pointerDrag;   // the element that takes the drag
    Ref<SceneObject> pointerCurrentRaycast;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace peekaro::ui
