#pragma once
// The interface's pointer handling and drawing, one per engine.
//
// RaycastAll lists the raycast targets under a screen point, topmost first: canvases by
// sortingOrder (highest first), within a canvas the later-drawn element first. Inactive
// elements, disabled graphics, graphics with raycastTarget false, elements under a CanvasGroup
// with blocksRaycasts false and points outside a clipping viewport never hit. Any hit means
// the pointer is over the interface, which keeps taps and drags from reaching the level.
//
// Each frame, after the Input system, the touches (not the synthetic pinch fingers) are
// dispatched: pointer down to the first down handler at or above the topmost hit, drags (past
// pixelDragThreshold) to the first drag handler, pointer up to the pressed element, and a click
// when the release is over the element that took the press and no drag took it over.
// The canvases draw as one overlay after the world.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

class Button;
class Canvas;
class Graphic;

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public EngineSystem {
  public:
    // Overlay order of the interface among the render system's overlays.
    static constexpr int kOverlayOrder = 100;

    EventSystem();
    ~EventSystem() override;

    // The system of the current engine, created and hooked on first use.
    static EventSystem& Current();
    static EventSystem* CurrentIfExists();

    float pixelDragThreshold = 10.0f;
    // Off: touches go to no interface element (presses in progress are cancelled).
    bool sendPointerEvents = true;

    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    bool IsPointerOverUI(Vec2 screenPoint);
    // Whether the pointer (finger id) is over the interface now.
    bool IsPointerOverGameObject(int pointerId);

    // Root canvases, lowest sortingOrder first (drawing order).
    std::vector<Canvas*> canvases() const;
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    // The enabled interface components by object (UiParts) and the enabled buttons.
    UiPartsMap& parts() { return parts_; }
    void RegisterButton(Button* b);
    void UnregisterButton(Button* b);

    // Lays out and submits every canvas (the overlay callback; tests call it directly).
    void Draw(RenderQueue& queue);
    // Dispatches this frame's touches (the Input-phase hook).
    void ProcessTouches();

  private:
    void Release(PointerEventData& p, SceneObject* releasedOver, bool click);
    std::vector<Ref<Canvas>> canvases_;
    std::unordered_map<int, PointerEventData> pointers_;
    UiPartsMap parts_;
    std::vector<Button*> buttons_;
    ListenerId hook_ = 0;
    ListenerId overlay_ = 0;
};

}  // namespace peekaro::ui
