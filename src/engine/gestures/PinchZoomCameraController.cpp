/*
 * Turns two touches into a zoom and a shift of the camera. Start, SetZoom and Update all go
 * through Apply, which limits zoom and writes it to the camera. Update projects the pinch centre
 * before and after that step and moves the object by the difference.
 */
#include "engine/gestures/PinchZoomCameraController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace peekaro {

Camera* PinchZoomCameraController::FindCamera() {
    Camera* camera = GetComponent<Camera>();
    if (!camera && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        log::Warning("PinchZoomCameraController on '{}' has no Camera beside it; not zooming",
                     sceneObject()->name);
    }
    return camera;
}

void PinchZoomCameraController::SetZoom(float value) {
    zoom = value;
    Apply();
}

void PinchZoomCameraController::Apply() {
    // Crossed limits settle on maxZoom: a minimum of 8 with a maximum of 5 makes both 5, so the
    // clamp below gets a valid range.
    if (minZoom > maxZoom) minZoom = maxZoom;
    if (!std::isfinite(zoom)) zoom = maxZoom;
    zoom = math::Clamp(zoom, minZoom, maxZoom);
    if (Camera* camera = GetComponent<Camera>()) camera->orthographicSize = zoom;
}

void PinchZoomCameraController::Start() {
    Apply();
}

void PinchZoomCameraController::Update() {
    pinching_ = false;
    Camera* camera = FindCamera();
    if (!camera) return;
    Apply();

    const Touch* fingers[2] = {nullptr, nullptr};
    int count = 0;
    for (const Touch& t : Input::touches()) {
        // A touch that has just begun has no movement yet, so a pinch acts from the following
        // frame.
        if (t.beganOverUI || t.phase == TouchPhase::Canceled || t.phase == TouchPhase::Began)
            continue;
        if (count < 2) fingers[count] = &t;
        ++count;
    }
    if (count < 2) return;

    const Touch& a = *fingers[0];
    const Touch& b = *fingers[1];
    Vec2 prevA = a.position - a.deltaPosition, prevB = b.position - b.deltaPosition;
    float prevDistance = Vec2::Distance(prevA, prevB);
    float distance = Vec2::Distance(a.position, b.position);
    // Fingers this close would make the ratio below extreme or divide by zero.
    if (prevDistance <= 0.5f || distance <= 0.5f) return;
    if (prevA == a.position && prevB == b.position) return;

    Vec2 prevCentre = (prevA + prevB) * 0.5f;
    Vec2 centre = (a.position + b.position) * 0.5f;
    Vec2 worldBefore = camera->ScreenToWorldPoint(prevCentre);
    // Fingers going from 100 to 200 pixels apart turn a zoom of 5 into 2.5.
    zoom = zoom * (prevDistance / distance);
    // Must run between the two projections, since worldAfter has to be measured at the new size.
    Apply();
    Vec2 worldAfter = camera->ScreenToWorldPoint(centre);
    Transform* t = transform();
    t->SetPosition(t->position() + Vec3(worldBefore - worldAfter));
    pinching_ = true;
}

}  // namespace peekaro
