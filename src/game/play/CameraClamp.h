#pragma once
// Keeps the gameplay camera's view inside the rectangle of the unlocked search areas, pulling it
// back gradually after the frame's other updates (a drag or a flight may move it out for a
// moment).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace peekaro {

class Camera;
class PinchZoomCameraController;
class SpriteRenderer;

class CameraClamp : public Component {
  public:
    const char* TypeName() const override { return "CameraClamp"; }

    Ref<PinchZoomCameraController> pinchCamera;
    float dampValue = 1.0f;
    Ref<Camera> cam;
    float mapMinX = 0, mapMaxX = 0, mapMinY = 0, mapMaxY = 0;
    std::vector<float> maxFOVs;
    int32_t levelOneUnlockAres = 0;

    Vec3 ClampCam(Vec3 targetPostion) const;
    // Bindable from scene events with the picture as the binding's argument.
    void UpdateBounds(Ref<SpriteRenderer> sprite);

    void Awake() override;
    void LateUpdate() override;

    // Limits v to [lo, hi]; when the range is empty a value below lo gives lo, any other hi.
    static float Limit(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
};

}  // namespace peekaro
