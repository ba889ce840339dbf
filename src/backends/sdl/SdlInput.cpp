/*
 * Turns SDL events into the engine's pointer, wheel and key calls, with positions in a bottom-left
 * origin. SdlInputTranslate is the entry point: it drops the duplicates SDL synthesises between
 * mouse and touch, converts the position, and pushes to Input. A shared state remembers which SDL
 * fingers are down and which mouse buttons are held, because finger numbers must stay the same
 * from press to release. That state lasts until SdlInputReset clears it.
 */
#include "backends/sdl/SdlInput.h"

#include <SDL.h>

#include <unordered_map>

#include "backends/sdl/SdlVideo.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace peekaro {

namespace {

struct State {
    // Maps SDL's finger id to the small id given to Input. An entry lives from finger down to
    // finger up.
    std::unordered_map<SDL_FingerID, int> fingers;
    bool leftDown = false;
    bool rightDown = false;
};

State& state() {
    static State s;
    return s;
}

// With a current SdlVideo the conversion is left to it. Otherwise only y is flipped: on a screen
// 720 high, y = 20 becomes 700.
Vec2 MouseToScreen(int x, int y) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (SdlVideo* video = SdlVideo::Current()) return video->WindowToScreen(p);
    return {p.x, Input::screenSize().y - p.y};
}

// Touch positions arrive as fractions of the window from the top left. On a 400 x 800 screen,
// (0.5, 0.25) becomes (200, 600).
Vec2 FingerToScreen(float nx, float ny) {
    Vec2 size = Input::screenSize();
    return {nx * size.x, (1.0f - ny) * size.y};
}

// Searches upwards for the first number not in use: with 0 and 2 taken it returns 1. While the
// left button is down the search starts at 1, as the mouse is finger 0. The map is finite, so the
// loop ends.
int FreeFingerId() {
    State& s = state();
    for (int id = s.leftDown ? 1 : 0;; ++id) {
        bool used = false;
        for (auto& [sdlId, ours] : s.fingers) used = used || ours == id;
        if (!used) return id;
    }
}

Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_F11:
            return Key::F11;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return Key::Unknown;
    }
}

void Pointer(PointerEvent::Kind kind, int finger, Vec2 p, bool secondary = false) {
    Input::PushPointer({kind, finger, p, secondary});
}

}  // namespace

void SdlInputReset() {
    state() = State{};
}

bool SdlInputTranslate(const SDL_Event& e) {
    // Without an engine even input events return false and leave the state untouched.
    if (!Engine::CurrentOrNull()) return false;
    State& s = state();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p = MouseToScreen(e.button.x, e.button.y);
            auto kind = down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
            // Passed on even when the state says the button is already down or up: Input
            // carries on a touch whose Up was lost and ignores an Up without a touch.
            if (e.button.button == SDL_BUTTON_LEFT) {
                s.leftDown = down;
                Pointer(kind, 0, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                s.rightDown = down;
                Pointer(kind, 0, p, true);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = MouseToScreen(e.motion.x, e.motion.y);
            Pointer(PointerEvent::Kind::Move, 0, p);
            // The secondary move follows the plain one, so the cursor is updated as well as the
            // right-button drag.
            if (s.rightDown) Pointer(PointerEvent::Kind::Move, 0, p, true);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float steps = static_cast<float>(e.wheel.y);
            // Flipped scrolling reports the opposite sign; negating it gives one direction on
            // every setup.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            int x = 0, y = 0;
            // The cursor position is asked for separately, as the zoom needs a centre.
            SDL_GetMouseState(&x, &y);
            Input::PushWheel(steps, MouseToScreen(x, y));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            Vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            auto it = s.fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A repeated down for a finger already held keeps its first id and pushes nothing.
                if (it != s.fingers.end()) return true;
                int id = FreeFingerId();
                s.fingers[e.tfinger.fingerId] = id;
                Pointer(PointerEvent::Kind::Down, id, p);
            } else if (it != s.fingers.end()) {
                bool up = e.type == SDL_FINGERUP;
                // The id is read from the entry before it is erased. Moves and ups of unknown
                // fingers push nothing but still count as handled.
                Pointer(up ? PointerEvent::Kind::Up : PointerEvent::Kind::Move, it->second, p);
                if (up) s.fingers.erase(it);
            }
            return true;
        }
        case SDL_KEYDOWN: {
            // Holding a key gives one push, not one for each repeat.
            if (e.key.repeat) return true;
            Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::Unknown) Input::PushKey(k);
            return true;
        }
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace peekaro
