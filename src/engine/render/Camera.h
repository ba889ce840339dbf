#pragma once
// Orthographic camera looking down the z axis at the x-y plane (world units, y up). It covers
// the whole output; cameras draw in order of `depth`, lowest first.
//
//   orthographicSize  half the visible height in world units
//   aspect            width / height; follows the output unless set with SetAspect
//   Screen points are pixels from the output's bottom-left corner; z is kept: for
//   ScreenToWorldPoint it is the distance in front of the camera, WorldToScreenPoint returns
//   the world point's distance in front of the camera.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace peekaro {

class Camera : public Component {
  public:
    const char* TypeName() const override { return "Camera"; }

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromRgba8(49, 77, 121);
    bool clearBackground = true;
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;  // object layers this camera draws

    // The main camera: the first enabled camera whose object has the tag "MainCamera", else the
    // first enabled camera at all; empty when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, by depth

    float aspect() const;
    void SetAspect(float value) { aspectOverride_ = value; }
    void ResetAspect() { aspectOverride_ = 0; }
    // Output size in pixels the conversions use; follows RenderSystem's screen size unless set.
    Vec2 pixelSize() const;
    void SetPixelSize(Vec2 size) { pixelOverride_ = size; }
    int pixelWidth() const { return static_cast<int>(pixelSize().x); }
    int pixelHeight() const { return static_cast<int>(pixelSize().y); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorldPoint(Vec3(screen)).xy(); }
    // 0..1 over the view, origin bottom left.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The world rectangle in view.
    Rect ViewRect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    float aspectOverride_ = 0;
    Vec2 pixelOverride_{};
};

}  // namespace peekaro
