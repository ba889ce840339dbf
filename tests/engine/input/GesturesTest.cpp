/*
 * Drives the pan and pinch controllers with pushed pointer events and checks where the camera ends
 * up. Events wait in Input until engine.Step runs a frame; the controllers then act on the
 * resulting touches and change the camera's position or orthographicSize. The fixture builds one
 * camera object that carries both controllers, and Drag and Pinch play whole gestures from press
 * to release. Expected values follow from the screen scale of 96 pixels per world unit.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace peekaro {
namespace {

// A 540 x 960 screen and an orthographic camera of size 5: 96 pixels per world unit.
class GesturesTest : public ::testing::Test {
  protected:
    GesturesTest() {
        scene = engine.scenes().CreateScene("Gestures");
        SceneObject* o = scene->CreateObject("Main Camera");
        o->tag = "MainCamera";
        camera = o->AddComponent<Camera>();
        camera->SetPixelSize({540, 960});
        Input::SetScreenSize({540, 960});
        pan = o->AddComponent<PanCameraController>();
        pinch = o->AddComponent<PinchZoomCameraController>();
        // The limits 1 and 8 lie on both sides of the starting zoom of 5, so tests can run into
        // either one.
        pinch->zoom = 5;
        pinch->minZoom = 1;
        pinch->maxZoom = 8;
        Step();
    }
    void Step() { engine.Step(1.0f / 60.0f); }
    Vec2 CameraPos() const { return camera->transform()->position().xy(); }
    void Drag(Vec2 from, Vec2 to, int steps, int finger = 0) {
        Input::PushPointer({PointerEvent::Kind::Down, finger, from});
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Moves in equal parts, one per frame: 100 pixels in 5 steps is 20 pixels a frame.
            Input::PushPointer(
                {PointerEvent::Kind::Move, finger, Vec2::Lerp(from, to, float(i) / steps)});
            Step();
        }
        Input::PushPointer({PointerEvent::Kind::Up, finger, to});
        Step();
        // The first frame after the Up reports the touch as ended, the second lets it drop out, so
        // the next gesture starts with no touches left.
        Step();
    }
    // Two fingers from a distance apart to another, about `centre`.
    void Pinch(Vec2 centre, float fromHalf, float toHalf, int steps) {
        Input::PushPointer({PointerEvent::Kind::Down, 0, centre - Vec2{fromHalf, 0}});
        Input::PushPointer({PointerEvent::Kind::Down, 1, centre + Vec2{fromHalf, 0}});
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Half the finger distance at this step. From 100 to 200 in 4 steps it is 125, 150,
            // 175 and 200, while the midpoint stays at the centre.
            float h = fromHalf + (toHalf - fromHalf) * float(i) / steps;
            Input::PushPointer({PointerEvent::Kind::Move, 0, centre - Vec2{h, 0}});
            Input::PushPointer({PointerEvent::Kind::Move, 1, centre + Vec2{h, 0}});
            Step();
        }
        Input::PushPointer({PointerEvent::Kind::Up, 0, centre - Vec2{toHalf, 0}});
        Input::PushPointer({PointerEvent::Kind::Up, 1, centre + Vec2{toHalf, 0}});
        Step();
        Step();
    }

    Engine engine;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    PanCameraController* pan = nullptr;
    PinchZoomCameraController* pinch = nullptr;
};

TEST_F(GesturesTest, DragMovesTheCameraSoTheWorldPointStaysUnderTheFinger) {
    Vec2 from{270, 480}, to{370, 380};
    // The camera moves against the finger: 100 pixels to the right give about -1.042 in x, and 100
    // pixels down in y give +1.042.
    Vec2 grabbed = camera->ScreenToWorldPoint(from);
    Drag(from, to, 5);
    // 100 pixels is 100/96 world units at this zoom.
    EXPECT_NEAR(CameraPos().x, -100.0f / 96.0f, 1e-3);
    EXPECT_NEAR(CameraPos().y, 100.0f / 96.0f, 1e-3);
    Vec2 under = camera->ScreenToWorldPoint(to);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3);
}

TEST_F(GesturesTest, SwitchedOffControllersDoNothing) {
    pan->SetEnabled(false);
    pinch->SetEnabled(false);
    // Differs from the pinch controller's zoom of 5, so a controller that still wrote its zoom to
    // the camera would be noticed.
    camera->orthographicSize = 6;
    Drag({100, 100}, {300, 500}, 4);
    Pinch({270, 480}, 100, 200, 4);
    EXPECT_EQ(CameraPos(), (Vec2{0, 0}));
    EXPECT_EQ(camera->orthographicSize, 6);
}

TEST_F(GesturesTest, DragsThatBeganOverTheInterfaceDoNotPan) {
    // The first drag starts at y = 100, inside the area, and leaves it without ever panning. The
    // second starts at 300 and covers 96 pixels, which is one world unit.
    Input::SetPointerOverUIQuery([](Vec2 p) { return p.y < 150; });
    Drag({270, 100}, {270, 600}, 5);
    EXPECT_EQ(CameraPos(), (Vec2{0, 0}));
    Drag({270, 300}, {270, 396}, 3);
    EXPECT_NEAR(CameraPos().y, -1.0f, 1e-3);
}

TEST_F(GesturesTest, SpreadingTwoFingersZoomsInAboutTheirCentre) {
    // Away from the screen's middle at (270, 480), so the zoom alone would shift this point. The
    // camera has to move as well to keep it in place.
    Vec2 centre{400, 700};
    Vec2 before = camera->ScreenToWorldPoint(centre);
    Pinch(centre, 100, 200, 4);
    // The fingers end twice as far apart, so the zoom halves: 5 * 100 / 200 = 2.5.
    EXPECT_NEAR(pinch->zoom, 2.5f, 1e-3);
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-3);
    Vec2 after = camera->ScreenToWorldPoint(centre);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST_F(GesturesTest, ZoomStaysWithinItsLimits) {
    struct Case {
        float fromHalf, toHalf, expected;
    } cases[] = {
        {100, 25, 8.0f},  // pinching in hard stops at the upper limit
        {100, 80, 8.0f},  // from the upper limit, further out stays there
        {50, 400, 1.0f},  // spreading far stops at the lower limit
    };
    // The cases build on each other, as the zoom carries over: 5 * 100 / 25 = 20 is held at 8, 8 *
    // 100 / 80 = 10 is held at 8, and 8 * 50 / 400 = 1 lands on the lower limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toHalf);
        Pinch({270, 480}, c.fromHalf, c.toHalf, 6);
        EXPECT_FLOAT_EQ(pinch->zoom, c.expected);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected);
    }
    // SetZoom clamps and updates the camera without waiting for a frame. A new maxZoom, being a
    // plain field, is applied to the current zoom in the next Step.
    pinch->SetZoom(50);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    pinch->maxZoom = 6;
    Step();
    EXPECT_FLOAT_EQ(pinch->zoom, 6.0f);
}

TEST_F(GesturesTest, WheelStepsZoomThroughTheSyntheticPinch) {
    Input::PushWheel(2, {270, 480});
    // Gives the synthetic fingers time to begin, spread and lift again, which touchCount()
    // confirms below.
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_NEAR(pinch->zoom, 5.0f / (Input::kWheelStepFactor * Input::kWheelStepFactor), 1e-3);
    EXPECT_EQ(Input::touchCount(), 0);
    // The synthetic fingers never pan.
    EXPECT_NEAR(CameraPos().x, 0, 1e-4);
    EXPECT_NEAR(CameraPos().y, 0, 1e-4);

    Input::PushWheel(-100, {270, 480});
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_FLOAT_EQ(pinch->zoom, 8.0f);
}

TEST_F(GesturesTest, PanGlidesAfterReleaseWithInertia) {
    pan->inertia = 0.5f;
    Drag({270, 480}, {170, 480}, 5);
    // Drag has already run its frames after the release, so this position is at least 100 / 96 =
    // 1.04 or so.
    float released = CameraPos().x;
    EXPECT_GT(released, 1.0f);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_GT(CameraPos().x, released);
    // Compared with exactly zero: the glide must come to a full stop within 120 frames, not just
    // fade.
    EXPECT_EQ(pan->velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace peekaro
