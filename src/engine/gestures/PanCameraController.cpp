/*
 * Pans a camera from a single real touch and lets it glide after the release. Update counts the
 * usable fingers; exactly one, with no synthetic pinch, shifts the object by the world distance
 * the finger covered and records that as a velocity. Once no finger is left, later frames spend
 * the velocity until it fades.
 */
#include "engine/gestures/PanCameraController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace peekaro {

Camera* PanCameraController::FindCamera() {
    Camera* camera = GetComponent<Camera>();
    // Update asks for the camera each frame, so the flag limits the warning to one per component.
    if (!camera && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        log::Warning("PanCameraController on '{}' has no Camera beside it; not panning",
                     sceneObject()->name);
    }
    return camera;
}

void PanCameraController::OnDisable() {
    fingerId_ = -1;
    passedThreshold_ = false;
    velocity_ = {};
}

void PanCameraController::Update() {
    Camera* camera = FindCamera();
    if (!camera) return;

    const Touch* finger = nullptr;
    int fingers = 0;
    bool pinchInProgress = false;
    for (const Touch& t : Input::touches()) {
        if (t.synthetic) {
            pinchInProgress = true;
            continue;
        }
        if (t.beganOverUI || t.phase == TouchPhase::Canceled) continue;
        ++fingers;
        if (!finger) finger = &t;
    }

    if (fingers != 1 || pinchInProgress) {
        // With no finger down the velocity is kept, because the glide below runs on it.
        if (fingers > 1 || pinchInProgress) velocity_ = {};
        fingerId_ = -1;
        passedThreshold_ = false;
    } else {
        // Also true for a finger first seen mid-touch, such as the one left after a pinch.
        if (finger->fingerId != fingerId_ || finger->phase == TouchPhase::Began) {
            fingerId_ = finger->fingerId;
            passedThreshold_ = dragThreshold <= 0;
            velocity_ = {};
        }
        if (!passedThreshold_ &&
            Vec2::Distance(finger->position, finger->startPosition) >= dragThreshold) {
            passedThreshold_ = true;
        }
        Vec2 delta = finger->deltaPosition;
        if (passedThreshold_ && (delta.x != 0 || delta.y != 0)) {
            // Both points are projected from the camera's present place, so their difference is
            // the shift that brings the old world point back under the finger.
            Vec2 before = camera->ScreenToWorldPoint(finger->position - delta);
            Vec2 now = camera->ScreenToWorldPoint(finger->position);
            Vec2 offset = before - now;
            Transform* t = transform();
            t->SetPosition(t->position() + Vec3(offset));
            float dt = Time::unscaledDeltaTime();
            velocity_ = dt > 0 ? offset / dt : Vec2{};
        } else if (finger->phase != TouchPhase::Ended) {
            velocity_ = {};  // holding still stops the glide that would follow the release
        }
        if (finger->phase == TouchPhase::Ended) fingerId_ = -1;
        if (inertia <= 0) velocity_ = {};
        return;  // a glide starts on the frame after the release
    }

    if (inertia <= 0 || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = Time::unscaledDeltaTime();
    Transform* t = transform();
    t->SetPosition(t->position() + Vec3(velocity_ * dt));
    // The decay follows elapsed time, not frame count: with inertia 0.5, 0.1 s leaves half the
    // speed and 0.2 s a quarter.
    velocity_ = velocity_ * std::pow(math::Clamp01(inertia), dt * 10.0f);
    // Below one screen pixel per second the glide ends, as the decay by itself only approaches
    // zero.
    if (velocity_.Length() * camera->PixelsPerUnit() < 1.0f) velocity_ = {};
}

}  // namespace peekaro
