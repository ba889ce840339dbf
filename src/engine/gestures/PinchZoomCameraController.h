#pragma once
// Two-finger pinch zoom of the orthographic camera of this object. `zoom` is applied as the
// camera's orthographic size every frame and is kept within [minZoom, maxZoom]; spreading the
// fingers zooms in (smaller size). The camera zooms about the pinch centre and follows it as it
// moves, so the world point between the fingers stays between them. The wheel and a right-drag
// reach it as a synthetic pinch from the Input system. Touches that began over an interface
// raycast target are ignored. Disabling the component switches zooming off; `zoom` is then not
// applied either, so the camera keeps whatever size it is given.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro {

class Camera;

class PinchZoomCameraController : public Component {
  public:
    const char* TypeName() const override { return "PinchZoomCameraController"; }

    float zoom = 5.0f;
    float minZoom = 1.0f;
    float maxZoom = 10.0f;  // the widest view: the largest orthographic size allowed

    // Sets zoom within the limits and applies it at once.
    void SetZoom(float value);
    // Whether a pinch moved the camera in this frame.
    bool pinching() const { return pinching_; }

    void Start() override;
    void Update() override;

  private:
    Camera* FindCamera();
    void Apply();
    bool warnedNoCamera_ = false;
    bool pinching_ = false;
};

}  // namespace peekaro
