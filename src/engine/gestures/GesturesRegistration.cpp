// Scene-file registration of the camera gesture controllers.

#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

// The quoted names are independent of the C++ member names, so renaming a member does not change
// the name it is registered under.
PEEKARO_REGISTER_COMPONENT(PanCameraController, [](auto& t) {
    t.Field("inertia", &PanCameraController::inertia)
        .Field("dragThreshold", &PanCameraController::dragThreshold)
        .Operation("StopGlide", &PanCameraController::StopGlide);
});

// Only the zoom and its two limits are registered as fields; the pinching flag is per-frame state
// that Update rebuilds.
PEEKARO_REGISTER_COMPONENT(PinchZoomCameraController, [](auto& t) {
    t.Field("zoom", &PinchZoomCameraController::zoom)
        .Field("minZoom", &PinchZoomCameraController::minZoom)
        .Field("maxZoom", &PinchZoomCameraController::maxZoom)
        .Operation("SetZoom", &PinchZoomCameraController::SetZoom);
});

}  // namespace peekaro
