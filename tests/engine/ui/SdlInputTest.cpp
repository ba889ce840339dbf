/*
 * Feeds hand-built SDL events to SdlInputTranslate, runs a frame and checks the touches and keys
 * that Input then reports. The translator keeps state between calls, such as which finger holds
 * which id, so the fixture resets it on both sides of a test. Results are read only after a Step,
 * because Input takes up the translated events in a frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace peekaro {
namespace {

// No window: mouse positions are flipped against the screen size.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() {
        SdlInputReset();
        // Mouse y is flipped against this height and finger positions are scaled by this size, so
        // the expected values below depend on it.
        Input::SetScreenSize({540, 960});
    }
    // The translator's state lives outside the fixture; a button or finger still held here would
    // otherwise reach the next test.
    ~SdlInputTest() override { SdlInputReset(); }
    void Step() { engine.Step(1.0f / 60.0f); }

    // Fields not set stay zero. `which` tells the mouse: 0 stands for an ordinary one,
    // SDL_TOUCH_MOUSEID for events SDL makes from touches.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions from 0 to 1 with y growing downwards. The default
    // `touch` only has to differ from SDL_MOUSE_TOUCHID.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = touch;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A `repeat` other than 0 marks the auto-repeat of a held key.
    static SDL_Event KeyDown(SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }

    Engine engine;
};

TEST_F(SdlInputTest, LeftButtonIsFingerZeroWithTheOriginAtTheBottom) {
    EXPECT_TRUE(SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60)));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts y from the top and Input from the bottom: 960 - 60 = 900.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 900}));
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 60));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, ALostButtonUpDoesNotSwallowTheNextClick) {
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    Step();
    // A second press with no release between them. It has to replace the held touch, giving one
    // touch at the new place and not two.
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 60));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{200, 900}));
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 60));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// SDL can report one touch as a mouse event too, and one click as a finger too. Passing both on
// would count a single press twice.
TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreDropped) {
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    SdlInputTranslate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndScaleToOutputPixels) {
    // The ids 9001 and 42 become 0 and 1 in the order the fingers land, whatever SDL calls them.
    SdlInputTranslate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    SdlInputTranslate(Finger(SDL_FINGERDOWN, 42, 0.75f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x = 0.25 * 540 = 135 and y = (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{135, 720}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{405, 0}));

    SdlInputTranslate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // Two frames let the lifted finger end and leave the list before its id is used again.
    Step();
    Step();
    SdlInputTranslate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));  // takes the freed id 0
    SdlInputTranslate(Finger(SDL_FINGERMOTION, 42, 0.5f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Looked up by id, so the order of the list does not matter. Finger 42 must keep id 1 although
    // 0 was free for a while.
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == 1) {
            EXPECT_EQ(t.phase, TouchPhase::Moved);
        } else {
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_EQ(t.phase, TouchPhase::Began);
        }
    }
}

TEST_F(SdlInputTest, RightDragBecomesASyntheticPinch) {
    SdlInputTranslate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 270, 480));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetTouch(0).synthetic);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 270 + static_cast<int>(Input::kRightDragPixelsPerDoubling);
    move.motion.y = 480;
    SdlInputTranslate(move);
    Step();
    float d = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    // The two touches start one radius either side of the centre, a distance of 2 radii. A drag of
    // one doubling makes that 4.
    EXPECT_NEAR(d, 4 * Input::kPinchStartRadius, 1e-2);
}

TEST_F(SdlInputTest, KeysOfTheGameAreTranslatedOnce) {
    // The Android back key and the keypad's Enter share the game's own Back and Enter keys.
    SdlInputTranslate(KeyDown(SDLK_AC_BACK));
    SdlInputTranslate(KeyDown(SDLK_KP_ENTER));
    SdlInputTranslate(KeyDown(SDLK_SPACE, 1));  // auto-repeat
    SdlInputTranslate(KeyDown(SDLK_a));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    SDL_Event other{};
    other.type = SDL_QUIT;
    // A false result tells the caller that the event was not input and is still to be handled.
    EXPECT_FALSE(SdlInputTranslate(other));
}

}  // namespace
}  // namespace peekaro
