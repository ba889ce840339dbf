#pragma once
// Touches of this frame. Backends (SDL events, the scripted input file) feed raw pointer events;
// the Input system turns them into touches at the start of each frame (FramePhase::Input).
// The mouse acts as finger 0; the wheel and a right-button drag act as a two-finger pinch.
//
// Per finger, events of one frame are applied in order until the touch has begun or ended in
// this frame; what follows waits for the next frame. So a Down and an Up within one frame give
// a Began touch now and an Ended touch on the next frame, and no tap is lost.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace peekaro {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    Vec2 startPosition;        // where the touch began
    bool beganOverUI = false;  // an interface raycast target lay under it when it began
    bool synthetic = false;    // one of the two fingers made from the wheel or a right drag
};

enum class Key { Escape, Back, F11, Space, Enter, Unknown };

// A pointer event as a backend reports it. Positions in screen pixels, origin bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;
    // The secondary (right) mouse button: a drag with it is a pinch about the press point.
    bool secondary = false;
};

class Input : public EngineSystem {
  public:
    // Finger ids of the two touches synthesised for a wheel or right-drag pinch.
    static constexpr int kPinchFingerA = 1001;
    static constexpr int kPinchFingerB = 1002;
    // Half the distance between the two synthetic fingers when a pinch starts, in pixels.
    static constexpr float kPinchStartRadius = 120.0f;
    // Each wheel step scales the synthetic fingers' distance by this factor.
    static constexpr float kWheelStepFactor = 1.1f;
    // Frames without wheel movement after which a wheel pinch ends.
    static constexpr int kWheelIdleFrames = 6;
    // Pixels of right-drag movement (right or up) that double the pinch distance.
    static constexpr float kRightDragPixelsPerDoubling = 240.0f;

    Input();
    ~Input() override;

    // The system of the current engine, created and hooked on first use.
    static Input& Get();

    // Queries, valid during the frame.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool anyKeyDown();
    static Vec2 screenSize();     // pixels of the current output
    static Vec2 mousePosition();  // last pointer position reported for finger 0
    // Wheel steps taken in this frame (positive: up) and where the cursor was.
    static float wheelSteps();
    static Vec2 wheelPosition();

    // Whether an interface raycast target lies under the screen point. The interface module
    // installs the answer; without one nothing is over the interface.
    static bool IsPointerOverUI(Vec2 screenPoint);
    static void SetPointerOverUIQuery(std::function<bool(Vec2)> query);

    // Backends.
    static void PushPointer(const PointerEvent& e);
    static void PushKey(Key key);
    static void PushWheel(float steps, Vec2 at);  // positive zooms in
    static void SetScreenSize(Vec2 pixels);

    // Drops every touch and queued event (focus lost, scene switch in tools).
    void CancelAll();

  private:
    struct Pending {
        enum class Kind { Pointer, Wheel } kind;
        PointerEvent pointer;
        float steps = 0;
    };
    struct Record {
        Touch touch;
        Vec2 previous;
    };
    struct PinchState {
        bool active = false;
        bool fromWheel = false;
        Vec2 centre;
        float radius = kPinchStartRadius;
        float targetRadius = kPinchStartRadius;
        int idleFrames = 0;
        Vec2 dragStart;  // right drag: where the button went down
        float dragBaseRadius = kPinchStartRadius;
        bool began = false;
        bool endRequested = false;
    };

    void BeginFrame();
    void ApplyPointerEvents();
    void ApplyPinch();
    Record* Find(int fingerId);
    void BeginTouch(int fingerId, Vec2 position, bool synthetic);
    void StartPinch(Vec2 centre, bool fromWheel);

    std::deque<Pending> queue_;
    std::vector<Record> records_;
    std::vector<Touch> touches_;  // this frame's snapshot of records_
    std::vector<Key> keysDown_;
    std::vector<Key> pendingKeys_;
    Vec2 screenSize_{540, 960};
    Vec2 mousePosition_{};
    float wheelSteps_ = 0;
    Vec2 wheelPosition_{};
    PinchState pinch_;
    std::function<bool(Vec2)> overUiQuery_;
    ListenerId hook_ = 0;
};

}  // namespace peekaro
