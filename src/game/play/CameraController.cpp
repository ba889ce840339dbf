/*
 * Drives the camera straight from the frame's touches: one moving finger shifts the position and
 * two fingers change the orthographic size. Both paths end in LimitToCollider, which applies
 * CameraClamp's limit rule to the collider's bounds. Other touch counts leave the camera alone.
 */
#include "game/play/CameraController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/play/CameraClamp.h"

namespace peekaro {

void CameraController::OnEnable() {
    if (!cam) cam = GetComponent<Camera>();
}

// Without a collider or a camera the position comes back unchanged, so panning has no limit.
Vec3 CameraController::LimitToCollider(Vec3 p) const {
    if (!spriteCollider || !cam) return p;
    const Rect b = spriteCollider->bounds();
    const float h = cam->orthographicSize;
    const float w = h * cam->aspect();
    return {CameraClamp::Limit(p.x, b.xMin() + w, b.xMax() - w),
            CameraClamp::Limit(p.y, b.yMin() + h, b.yMax() - h), p.z};
}

void CameraController::Update() {
    if (!cam) return;
    Transform* t = cam->transform();
    // Set again every frame from the zoom: with minZoom 2, a size above 3 drags at 0.8 and a size
    // of 3 or less at 0.5.
    dragSpeed = cam->orthographicSize > minZoom + 1 ? 0.8f : 0.5f;
    const float dt = Time::deltaTime();
    const int count = Input::touchCount();
    if (count == 1) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved) {
            const Vec3 c = t->position();
            // The movement is subtracted so that the picture follows the finger. 10 pixels to the
            // right at 0.8 and 0.02 s move the camera 0.16 to the left.
            Vec3 p{c.x - touch.deltaPosition.x * dragSpeed * dt,
                   c.y - touch.deltaPosition.y * dragSpeed * dt, c.z};
            t->SetPosition(LimitToCollider(p));
        }
    } else if (count == 2) {
        const Touch a = Input::GetTouch(0);
        const Touch b = Input::GetTouch(1);
        // Position minus delta is where each finger was before this movement. Fingers closing from
        // 200 to 150 apart, with zoomSpeed 2 and 0.02 s, add 2 to the size and so zoom out.
        const float previous =
            Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float current = Vec2::Distance(a.position, b.position);
        cam->orthographicSize += (previous - current) * zoomSpeed * dt;
        cam->orthographicSize = math::Clamp(cam->orthographicSize, zoomLimits.x, zoomLimits.y);
        // A larger view needs wider margins, so a position that was allowed before the zoom may
        // now show past the edge.
        if (spriteCollider) t->SetPosition(LimitToCollider(t->position()));
    }
}

PEEKARO_COMPONENT_TYPE(CameraController, [](auto& t) {
    t.Field("dragSpeed", &CameraController::dragSpeed)
        .Field("zoomSpeed", &CameraController::zoomSpeed)
        .Field("minZoom", &CameraController::minZoom)
        .Field("zoomLimits", &CameraController::zoomLimits)
        .Field("spriteCollider", &CameraController::spriteCollider)
        .Field("cam", &CameraController::cam);
});

}  // namespace peekaro
