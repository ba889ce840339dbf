/*
 * Checks how Input turns queued pointer, key and wheel events into the touches and keys of each
 * frame. Nothing pushed becomes visible until Step runs a frame, and a finished touch stays for
 * one frame with its final phase before it goes. Wheel and secondary-button input is turned into a
 * pair of synthetic fingers, so that code reading touches sees an ordinary pinch. Tests therefore
 * alternate pushes and Steps, and the number of Steps between checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace peekaro {
namespace {

class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    void Step() { engine.Step(1.0f / 60.0f); }
    static void Push(PointerEvent::Kind kind, Vec2 p, int finger = 0, bool secondary = false) {
        Input::PushPointer({kind, finger, p, secondary});
    }
    // Searches by finger id, which is not the index in the list. Returns null when that finger has
    // no touch. The pointer leads into Input's own list, so look it up again after each Step.
    static const Touch* Find(int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) return &t;
        return nullptr;
    }
};

TEST_F(InputTest, DownAndUpInOneFrameStillGiveBeganThenEnded) {
    Push(PointerEvent::Kind::Down, {100, 200});
    Push(PointerEvent::Kind::Up, {100, 200});
    // Both events are waiting, yet this frame takes only the Down. The Up is held for the next
    // one, so a quick tap still shows both phases.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragReportsPhasesAndMovementSinceLastFrame) {
    Push(PointerEvent::Kind::Down, {10, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));

    Push(PointerEvent::Kind::Move, {20, 15});
    Push(PointerEvent::Kind::Move, {30, 25});  // several moves in a frame add up
    Step();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{30, 25}));
    // Measured from the position of the last frame, not of the last event: (30, 25) - (10, 10) =
    // (20, 15).
    EXPECT_EQ(t.deltaPosition, (Vec2{20, 15}));
    EXPECT_EQ(t.startPosition, (Vec2{10, 10}));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));

    Push(PointerEvent::Kind::Up, {35, 25});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The Up may carry a new position, and its movement from 30 to 35 is reported in the ending
    // frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 0}));
}

TEST_F(InputTest, FingersAreTrackedApartAndCancelIsReported) {
    Push(PointerEvent::Kind::Down, {10, 10}, 0);
    // Ids need not follow one another; 0 and 3 are down at the same time.
    Push(PointerEvent::Kind::Down, {50, 50}, 3);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Push(PointerEvent::Kind::Cancel, {50, 50}, 3);
    Push(PointerEvent::Kind::Move, {12, 10}, 0);
    Step();
    ASSERT_NE(Find(3), nullptr);
    // A canceled finger stays for this one frame, then only finger 0 is left.
    EXPECT_EQ(Find(3)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(0)->phase, TouchPhase::Moved);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, HoverMovesMakeNoTouchButTrackTheMouse) {
    Push(PointerEvent::Kind::Move, {40, 60});
    Push(PointerEvent::Kind::Up, {41, 60});  // an Up without a Down is ignored
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // Even the ignored Up moves the mouse position, from 40 to 41.
    EXPECT_EQ(Input::mousePosition(), (Vec2{41, 60}));
}

TEST_F(InputTest, KeysCountOnlyInTheFrameAfterTheyArePushed) {
    Input::PushKey(Key::Escape);
    // Still false, because a pushed key waits for the next Step. It then counts for that single
    // frame.
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

TEST_F(InputTest, WheelMakesTwoSyntheticFingersThatSpreadAroundTheCursor) {
    const Vec2 cursor{200, 300};
    Input::PushWheel(2, cursor);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch* a = Find(Input::kPinchFingerA);
    const Touch* b = Find(Input::kPinchFingerB);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->synthetic);
    EXPECT_EQ(a->phase, TouchPhase::Began);
    // The fingers begin one start radius to either side of the cursor. The spread follows a frame
    // later, so a pinch reader first gets the starting distance to compare with.
    EXPECT_NEAR(Vec2::Distance(a->position, b->position), 2 * Input::kPinchStartRadius, 1e-3);

    Step();
    a = Find(Input::kPinchFingerA);
    b = Find(Input::kPinchFingerB);
    EXPECT_EQ(a->phase, TouchPhase::Moved);
    // Each wheel step multiplies the distance by kWheelStepFactor, hence the power of 2 for two
    // steps.
    float expected = 2 * Input::kPinchStartRadius * std::pow(Input::kWheelStepFactor, 2.0f);
    EXPECT_NEAR(Vec2::Distance(a->position, b->position), expected, 1e-2);
    Vec2 mid = (a->position + b->position) * 0.5f;
    EXPECT_NEAR(mid.x, cursor.x, 1e-3);
    EXPECT_NEAR(mid.y, cursor.y, 1e-3);

    // Scrolling back narrows them within the same pinch.
    Input::PushWheel(-1, cursor);
    Step();
    a = Find(Input::kPinchFingerA);
    b = Find(Input::kPinchFingerB);
    // One step back divides by the factor once, leaving the start distance times a single factor.
    EXPECT_NEAR(Vec2::Distance(a->position, b->position), expected / Input::kWheelStepFactor, 1e-2);

    int frames = 0;
    // The bound of 60 keeps the test from hanging should the fingers never lift.
    while (Input::touchCount() > 0 && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Input::touchCount(), 0);
    // Beyond the idle frames, two more are allowed for the fingers to end and disappear.
    EXPECT_LE(frames, Input::kWheelIdleFrames + 2);
}

TEST_F(InputTest, RightDragPinchesAboutThePressPoint) {
    // The last argument marks the secondary button, which makes two synthetic fingers instead of
    // one touch.
    Push(PointerEvent::Kind::Down, {300, 300}, 0, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetTouch(0).synthetic);

    Push(PointerEvent::Kind::Move, {300 + Input::kRightDragPixelsPerDoubling, 300}, 0, true);
    Step();
    const Touch* a = Find(Input::kPinchFingerA);
    const Touch* b = Find(Input::kPinchFingerB);
    // Moving right by kRightDragPixelsPerDoubling doubles the distance, from 2 to 4 start radii.
    // The midpoint stays where the button was pressed and does not follow the pointer.
    EXPECT_NEAR(Vec2::Distance(a->position, b->position), 4 * Input::kPinchStartRadius, 1e-2);
    EXPECT_NEAR(((a->position + b->position) * 0.5f).x, 300, 1e-3);

    Push(PointerEvent::Kind::Up, {300 + Input::kRightDragPixelsPerDoubling, 300}, 0, true);
    Step();
    EXPECT_EQ(Find(Input::kPinchFingerA)->phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesRememberWhetherTheyBeganOverTheInterface) {
    Input::SetPointerOverUIQuery([](Vec2 p) { return p.y < 100; });
    Push(PointerEvent::Kind::Down, {50, 50}, 0);
    Push(PointerEvent::Kind::Down, {50, 500}, 1);
    Step();
    // Decided when the finger goes down: y = 50 is inside the area below 100, y = 500 is not.
    EXPECT_TRUE(Find(0)->beganOverUI);
    EXPECT_FALSE(Find(1)->beganOverUI);
    // Moving off the interface does not change where the touch began.
    Push(PointerEvent::Kind::Move, {50, 400}, 0);
    Step();
    EXPECT_TRUE(Find(0)->beganOverUI);
    EXPECT_TRUE(Input::IsPointerOverUI({0, 0}));
}

TEST_F(InputTest, OutOfRangeTouchIsLoggedNotFatal) {
    Step();
    // With no touches at all, index 5 yields a touch in the Canceled phase rather than failing.
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ScreenSizeRejectsEmptySizes) {
    Input::SetScreenSize({800, 600});
    Input::SetScreenSize({0, 600});
    // A width of zero makes the whole size invalid, so the earlier one stays.
    EXPECT_EQ(Input::screenSize(), (Vec2{800, 600}));
}

}  // namespace
}  // namespace peekaro
