/*
 * Turns raw pointer, wheel and key events into one list of touches per frame. The Push methods for
 * these only queue; BeginFrame, run by the engine's frame hook, drops finished touches, applies
 * the queue to records_, lets ApplyPinch move the two synthetic fingers, works out deltas and
 * phases, and copies the result to touches_. The touch queries read that snapshot, which stays the
 * same until the next BeginFrame or CancelAll. Events that cannot be applied yet remain queued for
 * the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/log/Log.h"

namespace peekaro {

namespace {
// Limits on half the distance between the synthetic fingers, in pixels; the lower one keeps them
// from meeting, which would leave no distance to scale.
constexpr float kMinPinchRadius = 8.0f;
constexpr float kMaxPinchRadius = 4000.0f;
}  // namespace

Input::Input() {
    // The hook captures this system, which lives exactly as long as its engine.
    hook_ = Engine::Current().AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input::~Input() = default;

Input& Input::Get() {
    return Engine::Current().System<Input>();
}

int Input::touchCount() {
    return static_cast<int>(Get().touches_.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = Get().touches_;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        log::Error("Input::GetTouch: index {} out of range ({} touches)", index, t.size());
        // A bad index yields a Canceled touch, which the gesture controllers would skip.
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return t[static_cast<size_t>(index)];
}

// Refers to the live snapshot, which BeginFrame and CancelAll rebuild, so pointers into it must
// not be kept across frames.
const std::vector<Touch>& Input::touches() {
    return Get().touches_;
}

bool Input::GetKeyDown(Key key) {
    const auto& k = Get().keysDown_;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::anyKeyDown() {
    return !Get().keysDown_.empty();
}

Vec2 Input::screenSize() {
    return Get().screenSize_;
}

Vec2 Input::mousePosition() {
    return Get().mousePosition_;
}

float Input::wheelSteps() {
    return Get().wheelSteps_;
}

Vec2 Input::wheelPosition() {
    return Get().wheelPosition_;
}

bool Input::IsPointerOverUI(Vec2 screenPoint) {
    auto& self = Get();
    return self.overUiQuery_ ? self.overUiQuery_(screenPoint) : false;
}

void Input::SetPointerOverUIQuery(std::function<bool(Vec2)> query) {
    Get().overUiQuery_ = std::move(query);
}

void Input::PushPointer(const PointerEvent& e) {
    Pending p{Pending::Kind::Pointer, e, 0};
    Get().queue_.push_back(p);
}

void Input::PushKey(Key key) {
    // Dropped here so that anyKeyDown does not react to keys without a name.
    if (key == Key::Unknown) return;
    Get().pendingKeys_.push_back(key);
}

void Input::PushWheel(float steps, Vec2 at) {
    // A non-finite step would otherwise spread into the pinch radius through the power in
    // ApplyPointerEvents.
    if (steps == 0 || !std::isfinite(steps)) return;
    Pending p{Pending::Kind::Wheel, PointerEvent{PointerEvent::Kind::Move, 0, at, false}, steps};
    Get().queue_.push_back(p);
}

void Input::SetScreenSize(Vec2 pixels) {
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(pixels.x > 0 && pixels.y > 0)) {
        log::Warning("Input::SetScreenSize: ignoring {}x{}", pixels.x, pixels.y);
        return;
    }
    Get().screenSize_ = pixels;
}

void Input::CancelAll() {
    queue_.clear();
    pendingKeys_.clear();
    for (auto& r : records_) {
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled) continue;
        // Cancelled rather than erased, so readers see the touch end; the next BeginFrame removes
        // the record.
        r.touch.phase = TouchPhase::Canceled;
        r.touch.deltaPosition = {};
    }
    pinch_ = PinchState{};
    touches_.clear();
    for (auto& r : records_) touches_.push_back(r.touch);
}

Input::Record* Input::Find(int fingerId) {
    for (auto& r : records_)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

void Input::BeginTouch(int fingerId, Vec2 position, bool synthetic) {
    Record r;
    r.touch.fingerId = fingerId;
    r.touch.position = position;
    r.touch.startPosition = position;
    r.touch.phase = TouchPhase::Began;
    r.touch.synthetic = synthetic;
    r.previous = position;
    // Appending may move the records in memory, so a pointer from Find must not be used after this
    // call.
    records_.push_back(r);
}

void Input::StartPinch(Vec2 centre, bool fromWheel) {
    pinch_ = PinchState{};
    pinch_.active = true;
    pinch_.fromWheel = fromWheel;
    pinch_.centre = centre;
    pinch_.dragStart = centre;
}

void Input::BeginFrame() {
    // Finished touches have been shown for one frame. They must go before events are applied, or a
    // new Down with the same finger id would find the old record instead of starting a touch.
    std::erase_if(records_, [](const Record& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (auto& r : records_) {
        // Taken before this frame's events, so the delta below covers all of them together.
        r.previous = r.touch.position;
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = {};
    }
    wheelSteps_ = 0;
    keysDown_ = std::move(pendingKeys_);
    // A moved-from vector has unspecified contents, hence the explicit clear.
    pendingKeys_.clear();

    ApplyPointerEvents();
    // Runs after the events, which set the target radius and the end request it acts on.
    ApplyPinch();

    for (auto& r : records_) {
        Touch& t = r.touch;
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = {};
            continue;
        }
        // An Ended touch gets its delta too, so movement just before the release is kept; only
        // Stationary touches turn into Moved.
        t.deltaPosition = t.position - r.previous;
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;
    }
    // Asked after every touch of the frame is in place: the answer may depend on the layout.
    for (auto& r : records_) {
        Touch& t = r.touch;
        if (t.phase != TouchPhase::Began) continue;
        // Both synthetic fingers ask about the pinch centre, because they themselves lie well to
        // the left and right of the cursor.
        Vec2 probe = t.synthetic ? pinch_.centre : t.position;
        t.beganOverUI = overUiQuery_ ? overUiQuery_(probe) : false;
    }

    touches_.clear();
    for (auto& r : records_) touches_.push_back(r.touch);
}

void Input::ApplyPointerEvents() {
    // Collects postponed events in arrival order and becomes the queue at the end. Once a finger
    // is locked, its remaining events all land here, so their order holds.
    std::deque<Pending> later;
    std::unordered_set<int> locked;  // fingers that began or ended in this frame
    // Does the same for the wheel and the right button together, as they share one pinch.
    bool secondaryLocked = false;

    while (!queue_.empty()) {
        Pending p = queue_.front();
        queue_.pop_front();

        if (p.kind == Pending::Kind::Wheel) {
            if (secondaryLocked) {
                later.push_back(p);
                continue;
            }
            mousePosition_ = p.pointer.position;
            wheelSteps_ += p.steps;
            wheelPosition_ = p.pointer.position;
            if (!pinch_.active) {
                StartPinch(p.pointer.position, true);
                // One step up from 120 aims at 132, one step down at about 109. Only the target
                // changes here; ApplyPinch moves the fingers.
                pinch_.targetRadius = pinch_.radius * std::pow(kWheelStepFactor, p.steps);
                secondaryLocked = true;  // the fingers go down first; later steps move them
            } else if (pinch_.fromWheel && !pinch_.endRequested) {
                // During a right drag this is skipped: wheel steps still count in wheelSteps_ but
                // leave the radius alone.
                pinch_.targetRadius *= std::pow(kWheelStepFactor, p.steps);
                pinch_.idleFrames = 0;
            }
            pinch_.targetRadius =
                math::Clamp(pinch_.targetRadius, kMinPinchRadius, kMaxPinchRadius);
            continue;
        }

        const PointerEvent& e = p.pointer;
        if (e.secondary) {
            if (secondaryLocked) {
                later.push_back(p);
                continue;
            }
            mousePosition_ = e.position;
            switch (e.kind) {
                case PointerEvent::Kind::Down:
                    if (!pinch_.active) {
                        StartPinch(e.position, false);
                        secondaryLocked = true;
                    } else {
                        // A wheel pinch in progress becomes this drag.
                        pinch_.fromWheel = false;
                        pinch_.endRequested = false;
                        pinch_.idleFrames = 0;
                    }
                    pinch_.dragStart = e.position;
                    // Starting from the current target rather than the default keeps the distance
                    // from jumping when a wheel pinch is taken over.
                    pinch_.dragBaseRadius = pinch_.targetRadius;
                    break;
                case PointerEvent::Kind::Move:
                    if (pinch_.active && !pinch_.fromWheel) {
                        Vec2 d = e.position - pinch_.dragStart;
                        // From a base of 120, moving 240 pixels right gives 240 and 240 left gives
                        // 60. Measuring from the press point means that returning there restores
                        // the base.
                        float r = pinch_.dragBaseRadius *
                                  std::exp2((d.x + d.y) / kRightDragPixelsPerDoubling);
                        pinch_.targetRadius = math::Clamp(r, kMinPinchRadius, kMaxPinchRadius);
                    }
                    break;
                case PointerEvent::Kind::Up:
                case PointerEvent::Kind::Cancel:
                    if (pinch_.active && !pinch_.fromWheel) {
                        pinch_.endRequested = true;
                        // Later wheel and right-button events wait for the next frame. If the
                        // pinch is then still showing its last movement, a new press takes it
                        // over.
                        secondaryLocked = true;
                    }
                    break;
            }
            continue;
        }

        if (locked.count(e.fingerId)) {
            later.push_back(p);
            continue;
        }
        if (e.fingerId == 0) mousePosition_ = e.position;
        Record* r = Find(e.fingerId);
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (!r) {
                    BeginTouch(e.fingerId, e.position, false);
                    locked.insert(e.fingerId);
                } else {
                    r->touch.position = e.position;  // a lost Up: carry on with the touch
                }
                break;
            case PointerEvent::Kind::Move:
                if (r) r->touch.position = e.position;
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (r) {
                    r->touch.position = e.position;
                    r->touch.phase =
                        e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                    locked.insert(e.fingerId);
                }
                break;
        }
    }
    queue_ = std::move(later);
}

void Input::ApplyPinch() {
    if (!pinch_.active) return;
    auto place = [this](float radius) {
        if (Record* a = Find(kPinchFingerA)) a->touch.position = pinch_.centre - Vec2{radius, 0};
        if (Record* b = Find(kPinchFingerB)) b->touch.position = pinch_.centre + Vec2{radius, 0};
    };
    // The fingers go down at the starting radius even if the target already differs, so readers
    // get a Began frame before the first movement.
    if (!pinch_.began) {
        pinch_.began = true;
        BeginTouch(kPinchFingerA, pinch_.centre - Vec2{pinch_.radius, 0}, true);
        BeginTouch(kPinchFingerB, pinch_.centre + Vec2{pinch_.radius, 0}, true);
        return;
    }
    if (pinch_.targetRadius != pinch_.radius) {
        pinch_.radius = pinch_.targetRadius;
        pinch_.idleFrames = 0;
        place(pinch_.radius);
        return;  // an end waits for the next frame, so the last movement is seen
    }
    // Frames that change the radius return above, so this counts quiet ones: the sixth in a row
    // ends the wheel pinch.
    if (pinch_.fromWheel && ++pinch_.idleFrames >= kWheelIdleFrames) pinch_.endRequested = true;
    if (pinch_.endRequested) {
        for (int id : {kPinchFingerA, kPinchFingerB})
            if (Record* r = Find(id)) r->touch.phase = TouchPhase::Ended;
        // Frees the pinch for a new start; the two Ended records stay for this frame's snapshot.
        pinch_ = PinchState{};
    }
}

}  // namespace peekaro
