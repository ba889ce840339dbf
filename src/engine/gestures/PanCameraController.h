#pragma once
// Drag to pan: one finger moves the orthographic camera of this object so that the world point
// under the finger stays under it. Touches that began over an interface raycast target, and
// the synthetic fingers of a wheel or right-drag pinch, are left alone; with two fingers or
// more the pinch controller moves the camera. Disabling the component switches panning off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro {

class Camera;

class PanCameraController : public Component {
  public:
    const char* TypeName() const override { return "PanCameraController"; }

    // Share of the release speed kept after a tenth of a second of gliding; 0 stops at once.
    float inertia = 0.0f;
    // Pixels a finger must travel from where it began before it pans (a tap never pans).
    float dragThreshold = 0.0f;

    Vec2 velocity() const { return velocity_; }  // world units per second while gliding
    // Ends a glide in progress (the camera was moved by something else).
    void StopGlide() { velocity_ = {}; }

    void Update() override;
    void OnDisable() override;

  private:
    Camera* FindCamera();
    bool warnedNoCamera_ = false;
    int fingerId_ = -1;
    bool passedThreshold_ = false;
    Vec2 velocity_{};
};

}  // namespace peekaro
