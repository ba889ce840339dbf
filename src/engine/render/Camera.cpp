/*
 * Converts points between world, viewport and screen space and keeps enabled cameras in the shared
 * registry, which main and allCameras search. The conversions all go through ViewRect, which is
 * centred on the transform, and the viewport's 0..1 range; z is only shifted by the camera's
 * position.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "private/RenderRegistry.h"

namespace peekaro {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::Get().cameras.items()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->sceneObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry::Get().cameras.items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort is stable, so cameras of equal depth keep their registry order.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() {
    RenderRegistry::Get().cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Get().cameras.Remove(this);
}
Camera::~Camera() {
    // Also removes a camera destroyed without OnDisable, which would otherwise leave a dangling
    // pointer in the registry.
    RenderRegistry::Get().cameras.Remove(this);
}

Vec2 Camera::pixelSize() const {
    // Both sides must be positive for the override to count, so setting a zero size goes back to
    // the screen size.
    if (pixelOverride_.x > 0 && pixelOverride_.y > 0) return pixelOverride_;
    if (RenderSystem* rs = RenderSystem::GetIfExists()) return rs->screenSize();
    return {540, 960};
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Vec2 px = pixelSize();
    return px.y > 0 ? px.x / px.y : 1.0f;
}

Rect Camera::ViewRect() const {
    // With orthographicSize 5 and a 540 x 960 output the aspect is 0.5625, so the view is 5.625
    // wide and 10 high.
    Vec3 p = transform()->position();
    float h = orthographicSize, w = orthographicSize * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? pixelSize().y / (2 * orthographicSize) : 0;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Rect v = ViewRect();
    Vec3 p = transform()->position();
    return {(world.x - v.x) / v.width, (world.y - v.y) / v.height, world.z - p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    Rect v = ViewRect();
    Vec3 p = transform()->position();
    return {v.x + vp.x * v.width, v.y + vp.y * v.height, p.z + vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 vp = WorldToViewportPoint(world);
    Vec2 px = pixelSize();
    return {vp.x * px.x, vp.y * px.y, vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 px = pixelSize();
    // An output side of zero maps to viewport 0 instead of dividing by zero.
    return ViewportToWorldPoint(
        {px.x > 0 ? screen.x / px.x : 0, px.y > 0 ? screen.y / px.y : 0, screen.z});
}

}  // namespace peekaro
