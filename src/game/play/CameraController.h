#pragma once
// A self-contained camera driver: one finger pans, two fingers zoom, and the view is kept inside
// a sprite's collider. An alternative to the gesture controllers with CameraClamp.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace peekaro {

class Camera;
class Collider2D;

class CameraController : public Component {
  public:
    const char* TypeName() const override { return "CameraController"; }

    float dragSpeed = 2.0f;
    float zoomSpeed = 2.0f;
    float minZoom = 2.0f;
    Vec2 zoomLimits{2, 10};
    Ref<Collider2D> spriteCollider;
    Ref<Camera> cam;

    void OnEnable() override;
    void Update() override;

  private:
    Vec3 LimitToCollider(Vec3 p) const;
};

}  // namespace peekaro
