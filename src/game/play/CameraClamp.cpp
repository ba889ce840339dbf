/*
 * Eases the camera back into a stored map rectangle at the end of each frame. UpdateBounds fills
 * the rectangle from a sprite and picks the zoom ceiling for the current unlock step. LateUpdate
 * then asks ClampCam for the nearest allowed position and moves part of the way there. ClampCam
 * changes nothing itself, so it can also be used to test a position.
 */
#include "game/play/CameraClamp.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

void CameraClamp::Awake() {
    if (!cam) cam = GetComponent<Camera>();
    if (!pinchCamera) pinchCamera = GetComponent<PinchZoomCameraController>();
}

// The limits are for the camera's centre, so the map is narrowed by half the view on each side.
// With x from -20 to 20, orthographicSize 5 and aspect 1.6, w is 8 and x stays within -12 to 12.
Vec3 CameraClamp::ClampCam(Vec3 p) const {
    if (!cam) return p;
    const float h = cam->orthographicSize;
    const float w = h * cam->aspect();
    return {Limit(p.x, mapMinX + w, mapMaxX - w), Limit(p.y, mapMinY + h, mapMaxY - h), p.z};
}

void CameraClamp::LateUpdate() {
    if (!cam) return;
    Transform* t = cam->transform();
    const Vec3 c = t->position();
    const Vec3 target = ClampCam(c);
    // dampValue is a rate per second: at 1 and a 0.02 s frame, the camera covers 2% of the
    // remaining distance. The upper limit of 1 keeps a long frame from carrying it past the
    // target.
    const float k = std::clamp(dampValue * Time::deltaTime(), 0.0f, 1.0f);
    t->SetPosition(c + (target - c) * k);
}

void CameraClamp::UpdateBounds(Ref<SpriteRenderer> sprite) {
    log::Info("value of AeraUnlock is {}", levelOneUnlockAres);
    log::Info("Sprite: {}", sprite ? sprite->sceneObject()->name : std::string());
    // An index outside maxFOVs leaves maxZoom as it was, and the rectangle below is still updated.
    if (levelOneUnlockAres >= 0 && levelOneUnlockAres < static_cast<int>(maxFOVs.size())) {
        if (pinchCamera) pinchCamera->maxZoom = maxFOVs[levelOneUnlockAres];
    } else {
        log::Warning("CameraClamp: levelOneUnlockAres {} has no entry in maxFOVs ({} entries)",
                     levelOneUnlockAres, maxFOVs.size());
    }
    if (sprite) {
        // Only the size comes from the bounds; the centre is the sprite's transform position.
        // Position x 3 and width 10 give -2 to 8.
        const Rect b = sprite->bounds();
        const Vec3 s = sprite->transform()->position();
        mapMinX = s.x - b.width / 2;
        mapMaxX = s.x + b.width / 2;
        mapMinY = s.y - b.height / 2;
        mapMaxY = s.y + b.height / 2;
    }
    if (levelOneUnlockAres > 3) levelOneUnlockAres = 3;
}

PEEKARO_COMPONENT_TYPE(CameraClamp, [](auto& t) {
    t.Field("pinchCamera", &CameraClamp::pinchCamera)
        .Field("dampValue", &CameraClamp::dampValue)
        .Field("cam", &CameraClamp::cam)
        .Field("mapMinX", &CameraClamp::mapMinX)
        .Field("mapMaxX", &CameraClamp::mapMaxX)
        .Field("mapMinY", &CameraClamp::mapMinY)
        .Field("mapMaxY", &CameraClamp::mapMaxY)
        .Field("maxFOVs", &CameraClamp::maxFOVs)
        .Field("levelOneUnlockAres", &CameraClamp::levelOneUnlockAres)
        .Operation("UpdateBounds", &CameraClamp::UpdateBounds);
});

}  // namespace peekaro
