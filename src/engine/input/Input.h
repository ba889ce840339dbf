#pragma once
// Touches of this frame. Backends (SDL events, the scripted input file) feed raw pointer events;
// the Input system turns them into touches at the start of each frame (FramePhase::Input).
// The mouse acts as finger 0; the wheel and a right-button drag act as a two-finger pinch.

#include <cstdint>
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
};

enum class Key { Escape, Back, F11, Space, Enter, Unknown };

// A pointer event as a backend reports it. Positions in screen pixels, origin bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;
};

class Input : public EngineSystem {
public:
    // Queries, valid during the frame.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(Key key);  // pressed this frame
    static Vec2 screenSize();         // pixels of the current output

    // Backends.
    static void PushPointer(const PointerEvent& e);
    static void PushKey(Key key);
    static void PushWheel(float steps, Vec2 at);  // positive zooms in
    static void SetScreenSize(Vec2 pixels);
};

}  // namespace peekaro
