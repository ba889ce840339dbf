/*
 * Routes touches and wheel steps to handler components in the scene and draws the registered
 * canvases as one overlay. Both jobs walk the canvases through UiTree: raycasts list hits in the
 * reverse of drawing order, so what is drawn last takes the touch. ProcessTouches runs in the
 * Input phase and keeps one PointerEventData for each finger from Began until Release, while Draw
 * runs from the overlay callback. Both rebuild the layout before reading geometry. Handlers may
 * change the scene, so the stored press and drag targets are fetched again for later events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

namespace {

// The first object at or above `o` with an enabled component implementing T.
template <class T>
SceneObject* GetEventHandler(SceneObject* o) {
    // The climb passes objects whose matching component is disabled, so a touch on a disabled
    // element can still reach a handler further up.
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->sceneObject()->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return t->sceneObject();
    }
    return nullptr;
}

// Calls `fn` on every enabled T of `o`; a handler may destroy or deactivate things meanwhile.
template <class T>
bool Execute(SceneObject* o, const std::function<void(T&)>& fn) {
    if (!o) return false;
    // Gathered before the first call, so a handler that adds or removes components cannot upset
    // the iteration over components().
    std::vector<Ref<Component>> handlers;
    for (auto& c : o->components())
        if (dynamic_cast<T*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& r : handlers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<T*>(c));
        any = true;
    }
    return any;
}

// Only the nearest object with a handler receives the event; it does not travel further up. The
// caller gets that object back, or null when there was none.
template <class T>
SceneObject* ExecuteHierarchy(SceneObject* o, const std::function<void(T&)>& fn) {
    SceneObject* target = GetEventHandler<T>(o);
    if (target) Execute<T>(target, fn);
    return target;
}

class RaycastVisitor : public UiVisitor {
  public:
    explicit RaycastVisitor(Vec2 p) : point_(p) {}
    bool Enter(const UiNode& node) override {
        // Being outside the clip rules out the whole branch, whereas a node that only lets
        // raycasts through still has its children tested.
        if (node.clip && !node.clip->Contains(point_)) return false;
        if (!node.blocksRaycasts) return true;  // a nested group may let them through again
        const UiParts* parts = UiParts::Of(node.object);
        if (!parts) return true;
        // The list holds enabled graphics only, because Graphic adds itself in OnEnable and
        // removes itself in OnDisable.
        for (Graphic* g : parts->graphics) {
            if (!g->raycastTarget) continue;
            if (g->IsRaycastHit(point_, node)) hits.push_back({node.object, g, node.canvas});
        }
        return true;
    }
    std::vector<RaycastResult> hits;

  private:
    Vec2 point_;
};

// The clip is pushed before the node's own graphics and popped on Leave, so it covers them and the
// children. Both methods must test the same flag or the queue's clip stack loses its balance.
class DrawVisitor : public UiVisitor {
  public:
    explicit DrawVisitor(RenderQueue& q) : queue_(q) {}
    bool Enter(const UiNode& node) override {
        if (node.startsClip) queue_.PushClip(*node.clip);
        if (const UiParts* parts = UiParts::Of(node.object))
            for (Graphic* g : parts->graphics) g->Draw(queue_, node);
        return true;
    }
    void Leave(const UiNode& node) override {
        if (node.startsClip) queue_.PopClip();
    }

  private:
    RenderQueue& queue_;
};

}  // namespace

EventSystem::EventSystem() {
    Engine& engine = Engine::Current();
    Input& input = Input::Get();  // its hook first, so touches are ready when ours runs
    input.SetPointerOverUIQuery([this](Vec2 p) { return IsPointerOverUI(p); });
    hook_ = engine.AddFrameHook(FramePhase::Input, [this] { ProcessTouches(); });
    overlay_ = RenderSystem::Get().AddOverlay(kOverlayOrder, [this](RenderQueue& q) { Draw(q); });
}

// The hooks die with the engine that owns this system.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    return Engine::Current().System<EventSystem>();
}

EventSystem* EventSystem::CurrentIfExists() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    // Expired refs go out along with the canvas; until then canvases() skips them.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

// Buttons are held as raw pointers that Draw uses unchecked, so a button has to unregister before
// it is destroyed.
void EventSystem::RegisterButton(Button* b) {
    if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) buttons_.push_back(b);
}

void EventSystem::UnregisterButton(Button* b) {
    std::erase(buttons_, b);
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // A stable sort keeps registration order among equal sortingOrder values. With A and B at 0
    // and C at 5, drawing goes A, B, C.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> all;
    auto list = canvases();
    // Canvases are taken from the top down and each canvas's hits are reversed as well, because
    // the visitor records them in drawing order. The front of the result is therefore the topmost
    // hit.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        RaycastVisitor v(screenPoint);
        UiTree::Walk(**it, v);
        all.insert(all.end(), v.hits.rbegin(), v.hits.rend());
    }
    return all;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
    // Pointer 0 falls back to the mouse position when no touch carries that id, which covers
    // hovering; other ids without a touch are over nothing.
    if (pointerId == 0) return IsPointerOverUI(Input::mousePosition());
    return false;
}

void EventSystem::Draw(RenderQueue& queue) {
    LayoutRebuilder::RebuildAll();
    // This loop runs over buttons_ itself, so RefreshVisual must not register or unregister a
    // button.
    for (Button* b : buttons_) b->RefreshVisual();
    for (Canvas* canvas : canvases()) {
        DrawVisitor v(queue);
        UiTree::Walk(*canvas, v);
    }
}

// Sends pointer up, then the click, then the end of the drag, and leaves erasing the map entry to
// the caller. The click needs the nearest click handler above the release point to be the pressed
// object: pressing a button's label and releasing on its icon counts, since both lead to the
// button.
void EventSystem::Release(PointerEventData& p, SceneObject* releasedOver, bool click) {
    SceneObject* press = p.pointerPress.get();
    if (press) Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    if (click && press && p.eligibleForClick &&
        GetEventHandler<PointerClickHandler>(releasedOver) == press) {
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging) {
        if (SceneObject* drag = p.pointerDrag.get())
            Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.pointerPress.reset();
    p.pointerDrag.reset();
    p.dragging = false;
}

void EventSystem::ProcessTouches() {
    const std::vector<Touch> touches = Input::touches();  // a handler may push input
    if (!sendPointerEvents) {
        // With the entries cleared, a finger still held when events are switched back on is
        // ignored until its next Began.
        for (auto& [id, p] : pointers_) Release(p, nullptr, false);
        pointers_.clear();
        return;
    }
    // Every frame, so code reading positions sees this frame's layout even when nothing draws.
    LayoutRebuilder::RebuildAll();

    // Pointers whose touch vanished (input was reset) are let go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        int id = it->first;
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [id](const Touch& t) { return t.fingerId == id; });
        if (present) {
            ++it;
            continue;
        }
        Release(it->second, nullptr, false);
        it = pointers_.erase(it);
    }

    if (float steps = Input::wheelSteps(); steps != 0) {
        auto hits = RaycastAll(Input::wheelPosition());
        SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
        // The wheel uses an event of its own outside pointers_, so scrolling leaves presses and
        // drags in progress untouched.
        PointerEventData wheel;
        wheel.position = wheel.pressPosition = Input::wheelPosition();
        wheel.scrollDelta = {0, steps};
        wheel.pointerCurrentRaycast = hit;
        ExecuteHierarchy<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScroll(wheel); });
    }

    for (const Touch& t : touches) {
        if (t.synthetic) continue;
        if (t.phase == TouchPhase::Began) {
            PointerEventData& p = pointers_[t.fingerId];
            // Resets the entry, so no drag or click state carries over when a finger id is used
            // again.
            p = PointerEventData{};
            p.pointerId = t.fingerId;
            p.position = t.position;
            p.pressPosition = t.position;
            p.eligibleForClick = true;
            auto hits = RaycastAll(t.position);
            SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
            p.pointerCurrentRaycast = hit;
            SceneObject* press = ExecuteHierarchy<PointerDownHandler>(
                hit, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
            // An element that handles clicks but not pointer down still becomes the press target,
            // otherwise its release could never match as a click.
            if (!press) press = GetEventHandler<PointerClickHandler>(hit);
            p.pointerPress = press;
            // Looked up separately from the press, so a button inside a scrolling area can take
            // the press while the area stands by for the drag.
            SceneObject* drag = GetEventHandler<DragHandler>(hit);
            p.pointerDrag = drag;
            if (drag)
                Execute<InitializePotentialDragHandler>(
                    drag,
                    [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;
        PointerEventData& p = it->second;
        p.position = t.position;
        p.delta = t.deltaPosition;

        SceneObject* drag = p.pointerDrag.get();
        // Distance is measured from the press position, so slow movement adds up. With the default
        // threshold of 10, a press at (100, 100) starts dragging at (106, 108), as 6 and 8 give
        // exactly 10.
        if (drag && !p.dragging && t.phase != TouchPhase::Canceled &&
            Vec2::Distance(t.position, p.pressPosition) >= pixelDragThreshold) {
            Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
            SceneObject* press = p.pointerPress.get();
            // When another object takes the drag, the pressed one gets its pointer up now and
            // loses the click. If one object is both, it stays pressed and may still be clicked.
            if (press && press != drag) {
                Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
                p.pointerPress.reset();
                p.eligibleForClick = false;
            }
        }
        if (p.dragging && (p.delta.x != 0 || p.delta.y != 0)) {
            if (SceneObject* d = p.pointerDrag.get())
                Execute<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(p); });
        }
        // A cancelled touch still gets pointer up and end drag, only no click. The entry is erased
        // last because p refers into the map.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto hits = RaycastAll(t.position);
            SceneObject* over = hits.empty() ? nullptr : hits.front().gameObject;
            p.pointerCurrentRaycast = over;
            Release(p, over, t.phase == TouchPhase::Ended);
            pointers_.erase(t.fingerId);
        }
    }
}

}  // namespace peekaro::ui
