#pragma once
// Keeps the tap tolerance of the detector and the pan threshold of the camera at a few pixels
// of the current display: a finger that stays within it taps, one that moves further drags.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaro {

class ObjectsDetectorManager;
class PanCameraController;

class TapTolerance : public Component {
  public:
    const char* TypeName() const override { return "TapTolerance"; }

    // On a 540 x 960 screen; scaled with the shorter side of the screen.
    static constexpr float kReferencePixels = 8.0f;
    static constexpr float kReferenceShortSide = 540.0f;

    Ref<ObjectsDetectorManager> detector;
    Ref<PanCameraController> pan;

    static float PixelsFor(float screenWidth, float screenHeight);

    void Awake() override;
    void Update() override;
};

}  // namespace peekaro
