// Scene-file registration of the camera gesture controllers.

#include "engine/gestures/Register.h"

#include "engine/core/Register.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"

namespace peekaro {

// Covers the two tuning values and StopGlide; the finger and velocity members are left out, as
// they last no longer than a gesture.
PEEKARO_COMPONENT_TYPE(PanCameraController, [](auto& t) {
    t.Field("inertia", &PanCameraController::inertia)
        .Field("dragThreshold", &PanCameraController::dragThreshold)
        .Operation("StopGlide", &PanCameraController::StopGlide);
});

// SetZoom limits the value and resizes the camera at once, whereas a bare write to the zoom field
// reaches the camera with the next Update.
PEEKARO_COMPONENT_TYPE(PinchZoomCameraController, [](auto& t) {
    t.Field("zoom", &PinchZoomCameraController::zoom)
        .Field("minZoom", &PinchZoomCameraController::minZoom)
        .Field("maxZoom", &PinchZoomCameraController::maxZoom)
        .Operation("SetZoom", &PinchZoomCameraController::SetZoom);
});

}  // namespace peekaro

namespace peekaro {

void RegisterEngineGestures() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a call that leads back here returns at once instead of
    // recursing.
    registered = true;
    RegisterEngineCore();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineRender();
    RegisterEngineSerialize();
    // The two components come last, after the libraries whose types they use, such as Camera and
    // Touch.
    RegisterPanCameraControllerComponent();
    RegisterPinchZoomCameraControllerComponent();
}

}  // namespace peekaro
