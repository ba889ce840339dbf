/*
 * Checks an orthographic camera by setting its fields, stepping the engine with chosen frame times
 * and reading back its position and size. CameraTest supplies one camera with a CameraClamp, which
 * keeps the view inside a map rectangle and takes the zoom limit from a table.
 * CameraControllerTest reuses that camera for finger input, where pointer events pushed before a
 * step act in that step. The binding test has its own engine and loads its scene from JSON, so the
 * path from a scene event through its argument to UpdateBounds is covered as well.
 */
#include "PlayFixture.h"
#include "engine/render/RenderSystem.h"
#include "game/play/CameraController.h"

namespace peekaro::testing {
namespace {

// The objects belong to the engine's scene and the fixture only points at them. The bounds and the
// zoom are left to each test.
class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        scene = engine.scenes().CreateScene("Camera");
        SceneObject* o = scene->CreateObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
        // With an aspect of 1 the view is 2 × orthographicSize both wide and high, so the same
        // arithmetic serves x and y.
        cam->SetAspect(1);
        clamp = o->AddComponent<CameraClamp>();
    }
    void Place(float x, float y) { cam->transform()->SetPosition({x, y, -10}); }
    Engine engine;
    Scene* scene = nullptr;
    Camera* cam = nullptr;
    CameraClamp* clamp = nullptr;
};

TEST_F(CameraTest, ClampKeepsTheViewInsideTheRectangle) {
    cam->orthographicSize = 6;  // a view 12 wide and 12 high
    struct Case {
        float minX, maxX, x, expected;
    } cases[] = {
        {-10, 10, 0, 0},   {-10, 10, -9, -4}, {-10, 10, 9, 4}, {-10, 10, 4, 4},
        {-10, 10, -4, -4}, {-2, 2, -5, 4},    {-2, 2, 0, 4},   {-2, 2, 5, -4},
    };
    // The centre may lie between minX + 6 and maxX - 6, so a map of -10..10 allows -4..4 and -9
    // becomes -4. A map of -2..2 is narrower than the view and its limits cross, 4 below and -4
    // above. The lower one is tested first: 0 is under 4 and gives 4, while 5 passes it and is
    // brought to -4.
    for (const Case& c : cases) {
        clamp->mapMinX = c.minX;
        clamp->mapMaxX = c.maxX;
        clamp->mapMinY = -100;
        clamp->mapMaxY = 100;
        const Vec3 r = clamp->ClampCam({c.x, 3, -10});
        EXPECT_EQ(r.x, c.expected) << c.minX << ".." << c.maxX << " at " << c.x;
        EXPECT_EQ(r.y, 3);
        EXPECT_EQ(r.z, -10);
    }
}

TEST_F(CameraTest, ClampPullsBackGraduallyAndSnapsOnALongFrame) {
    cam->orthographicSize = 6;
    clamp->mapMinX = -10;
    clamp->mapMaxX = 10;
    clamp->mapMinY = -10;
    clamp->mapMaxY = 10;
    Place(14, 0);  // 10 units beyond the allowed 4
    // One frame takes back the fraction 1/60 of the 10 units of excess, from 14 to about 13.83.
    engine.Step(1 / 60.f);
    EXPECT_NEAR(cam->transform()->position().x, 14 - 10 / 60.f, 1e-3f);
    // The fraction must be held at 1: a factor of 2 on the remaining 9.83 units would carry the
    // camera past 4 to about -5.8.
    engine.Step(2.0f);  // longer than 1 / dampValue
    EXPECT_NEAR(cam->transform()->position().x, 4, 1e-4f);
    clamp->SetEnabled(false);
    Place(30, 0);
    engine.Step(1 / 60.f);
    EXPECT_EQ(cam->transform()->position().x, 30) << "switched off by the tutorial";
}

TEST_F(CameraTest, UpdateBoundsTakesTheZoomLimitAndCapsTheAreaIndex) {
    auto* pinch = cam->sceneObject()->AddComponent<PinchZoomCameraController>();
    clamp->pinchCamera = pinch;
    clamp->maxFOVs = {6, 8, 10, 12};
    clamp->levelOneUnlockAres = 2;
    log::Capture logs;
    // A null picture is accepted, and the zoom limit is still taken: maxFOVs[2] is 10.
    clamp->UpdateBounds(nullptr);
    EXPECT_TRUE(logs.Contains("value of AeraUnlock is 2"));
    EXPECT_EQ(pinch->maxZoom, 10);
    clamp->levelOneUnlockAres = 5;  // out of the table: warned, then capped
    clamp->UpdateBounds(nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "levelOneUnlockAres 5"));
    // The table has four entries, so 3 is its last index. The field itself is corrected, not just
    // the value used for the lookup.
    EXPECT_EQ(clamp->levelOneUnlockAres, 3);
}

// A scene event calls UpdateBounds with the picture the view must stay on, named in the file.
TEST(CameraClampBindingTest, UpdateBoundsIsBoundFromASceneFileWithItsPicture) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Bounds");
    const auto file = nlohmann::json::parse(R"({"objects": [
        {"id": "cam", "name": "Main Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4},
                        {"type": "PinchZoomCameraController"},
                        {"type": "CameraClamp", "pinchCamera": {"ref": "cam"},
                         "maxFOVs": [6, 8, 10, 12], "levelOneUnlockAres": 1}]},
        {"id": "picture", "name": "Meadow", "transform": {"position": [20, 4, 5], "scale": [16, 10]},
         "components": [{"type": "SpriteRenderer", "sprite": "shape:rect"}]},
        {"id": "trigger", "name": "Trigger",
         "components": [{"type": "DetectableObject", "onCollectionComplete": [
             {"target": "cam", "component": "CameraClamp", "call": "UpdateBounds",
              "arg": {"ref": "picture", "component": "SpriteRenderer"}}]}]}]})");
    std::string error;
    // References are given by id and name objects of the same file, among them one that comes
    // later: the camera refers to itself for its pinch controller, and the trigger refers to the
    // camera and the picture.
    ASSERT_TRUE(serialize::LoadSceneJson(file, "bounds.json", *scene, error)) << error;
    auto* clamp = scene->FindObject("Main Camera")->GetComponent<CameraClamp>();
    auto* pinch = scene->FindObject("Main Camera")->GetComponent<PinchZoomCameraController>();
    auto* trigger = scene->FindObject("Trigger")->GetComponent<DetectableObject>();
    ASSERT_TRUE(clamp && pinch && trigger);
    log::Capture logs;
    // The event is raised directly, so nothing has to be collected to reach the bound call.
    trigger->onCollectionComplete.Invoke();
    EXPECT_TRUE(logs.Contains("value of AeraUnlock is 1"));
    EXPECT_TRUE(logs.Contains("Sprite: Meadow"));
    // levelOneUnlockAres is 1 in the file, and maxFOVs[1] is 8.
    EXPECT_EQ(pinch->maxZoom, 8);
    // The picture is 16 x 10 around (20, 4).
    EXPECT_FLOAT_EQ(clamp->mapMinX, 12);
    // Half the scaled size to each side of the position: 20 ± 8 gives 12 and 28, and 4 ± 5 gives
    // -1 and 9.
    EXPECT_FLOAT_EQ(clamp->mapMaxX, 28);
    EXPECT_FLOAT_EQ(clamp->mapMinY, -1);
    EXPECT_FLOAT_EQ(clamp->mapMaxY, 9);

    // A binding whose argument is no picture fails the load with where and what.
    auto wrong = file;
    // The trigger object exists but carries no SpriteRenderer, so the id resolves and the
    // component does not.
    wrong["objects"][2]["components"][0]["onCollectionComplete"][0]["arg"] = {
        {"ref", "trigger"}, {"component", "SpriteRenderer"}};
    Scene* other = engine.scenes().CreateScene("Wrong");
    EXPECT_FALSE(serialize::LoadSceneJson(wrong, "wrong.json", *other, error));
    EXPECT_NE(error.find("wrong.json"), std::string::npos) << error;
    EXPECT_NE(error.find("SpriteRenderer"), std::string::npos) << error;
}

class CameraControllerTest : public CameraTest {
  protected:
    // The clamp is removed because it would pull the camera back during the same steps and blur
    // the distances the controller tests measure. The inherited clamp pointer must not be used
    // after this.
    CameraControllerTest() {
        Input::SetScreenSize({540, 960});
        Destroy(clamp);
        controller = cam->sceneObject()->AddComponent<CameraController>();
    }
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, PanFactorDependsOnTheZoom) {
    struct Case {
        float size, factor;
    } cases[] = {{3, 0.5f}, {3.5f, 0.8f}, {2, 0.5f}, {9, 0.8f}};
    // The factor is worked out again in a frame: sizes up to 3 give 0.5, and 3.5 and above give
    // 0.8.
    for (const Case& c : cases) {
        cam->orthographicSize = c.size;
        engine.Step(1 / 60.f);
        EXPECT_EQ(controller->dragSpeed, c.factor) << c.size;
    }
}

TEST_F(CameraControllerTest, OneFingerPansAgainstTheDrag) {
    cam->orthographicSize = 5;
    Place(0, 0);
    Input::PushPointer({PointerEvent::Kind::Down, 0, {100, 100}});
    // This frame records where the finger went down; the move is measured from there in the next
    // one.
    engine.Step(1 / 60.f);
    Input::PushPointer({PointerEvent::Kind::Move, 0, {160, 130}});
    engine.Step(1 / 60.f);
    const Vec3 p = cam->transform()->position();
    // At size 5 the factor is 0.8, so 60 pixels to the right move the camera 60 × 0.8 / 60 = 0.8
    // units to the left, and 30 pixels up move it 0.4 down.
    EXPECT_NEAR(p.x, -60 * 0.8f / 60.f, 1e-4f);
    EXPECT_NEAR(p.y, -30 * 0.8f / 60.f, 1e-4f);
    EXPECT_EQ(p.z, -10);
}

TEST_F(CameraControllerTest, PinchEndsAtTheZoomLimit) {
    cam->orthographicSize = 9.5f;
    Input::PushPointer({PointerEvent::Kind::Down, 0, {200, 480}});
    Input::PushPointer({PointerEvent::Kind::Down, 1, {340, 480}});
    // Both fingers need a frame on the screen first, 140 pixels apart, to give the pinch a
    // starting distance.
    engine.Step(1 / 60.f);
    // Fingers closing by 120 pixels: +120 × 2 / 60 = +4 would pass the upper limit of 10.
    Input::PushPointer({PointerEvent::Kind::Move, 0, {260, 480}});
    Input::PushPointer({PointerEvent::Kind::Move, 1, {280, 480}});
    engine.Step(1 / 60.f);
    // 9.5 + 4 = 13.5 is held at exactly 10, with no overshoot left for a later frame to take back.
    EXPECT_EQ(cam->orthographicSize, 10.0f);
}

}  // namespace
}  // namespace peekaro::testing
