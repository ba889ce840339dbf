/*
 * Checks how an orthographic camera maps screen pixels to world points and back, how its view
 * follows the screen size, and which camera is taken as the main one. The conversions run from a
 * table, each row tested in both directions. Screen points start at the bottom left with y growing
 * upwards.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace peekaro::testing {
namespace {

struct ConversionCase {
    // Half the height of the view in world units: 5 shows 10 units from bottom to top.
    float orthoSize;
    Vec2 pixels;
    float aspectOverride;  // 0: from the pixels
    Vec2 cameraPos;
    Vec2 screen;
    Vec2 world;
};

class CameraConversion : public RenderTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversion, ScreenAndWorldPointsMapBothWays) {
    const ConversionCase& c = GetParam();
    Camera* cam = AddCamera(c.orthoSize, {c.cameraPos.x, c.cameraPos.y, -10});
    cam->SetPixelSize(c.pixels);
    if (c.aspectOverride > 0) cam->SetAspect(c.aspectOverride);

    // The z of a screen point is the distance in front of the camera, not a world coordinate.
    Vec3 w = cam->ScreenToWorldPoint(Vec3{c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);  // ten units in front of a camera at z = -10

    Vec3 s = cam->WorldToScreenPoint(Vec3{c.world.x, c.world.y, 0});
    // This tolerance is in pixels and so is wider; the table's rows have 48 to 270 pixels of
    // height per world unit.
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
}

// In the moved camera row the half height is 10 and the half width 5.625, so the bottom right
// pixel is 5.625 right of and 10 below (3, -2). In the last row the half sizes are 5.4 and 9.6,
// and a point at three quarters across and one quarter up lies half of each from the centre.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversion,
    ::testing::Values(
        // Centre of the screen is the camera position.
        ConversionCase{5, {540, 960}, 0, {0, 0}, {270, 480}, {0, 0}},
        // Bottom-left pixel corner: half height 5, half width 5 * 540/960 = 2.8125.
        ConversionCase{5, {540, 960}, 0, {0, 0}, {0, 0}, {-2.8125f, -5}},
        ConversionCase{5, {540, 960}, 0, {0, 0}, {540, 960}, {2.8125f, 5}},
        // Moved camera, bigger size.
        ConversionCase{10, {540, 960}, 0, {3, -2}, {540, 0}, {3 + 5.625f, -12}},
        // Landscape output.
        ConversionCase{2, {1920, 1080}, 0, {0, 0}, {1920, 540}, {2 * 1920.0f / 1080.0f, 0}},
        // Aspect set by hand: 1 means square view whatever the pixels.
        ConversionCase{4, {540, 960}, 1, {0, 0}, {540, 960}, {4, 4}},
        // Reference resolution.
        ConversionCase{
            9.6f, {1080, 1920}, 0, {1, 1}, {1080 * 0.75f, 1920 * 0.25f}, {1 + 2.7f, 1 - 4.8f}}));

TEST_F(RenderTest, CameraAspectAndViewFollowTheScreenSize) {
    Camera* cam = AddCamera(5);
    rs().SetScreenSize({1080, 1920});
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6);
    Rect v = cam->ViewRect();
    EXPECT_NEAR(v.width, 5.625f, 1e-5);
    EXPECT_NEAR(v.height, 10, 1e-5);
    // 1920 pixels over 10 units of height.
    EXPECT_NEAR(cam->PixelsPerUnit(), 192, 1e-4);
    rs().SetScreenSize({960, 960});
    EXPECT_NEAR(cam->aspect(), 1, 1e-6);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneAndSkipsDisabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* other = scene->CreateObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), untagged);
    Camera* tagged = AddCamera();
    EXPECT_EQ(Camera::main(), tagged);
    // No frame runs in this test, so the lookup has to notice the disabled component, and then the
    // inactive object, at once.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace peekaro::testing
