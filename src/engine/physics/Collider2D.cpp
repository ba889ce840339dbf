/*
 * Computes collider geometry straight from the current transform and ties colliders to the physics
 * world's lifetime. The derived LocalShape methods scale a collider's fields into a shape,
 * PlacementOf pairs that shape with the object's position and rotation, and bounds and
 * ContainsPoint work from the pair without touching a body. OnEnable adds the collider to the
 * world; OnDisable and the destructor take it out.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace peekaro {
namespace {

uint64_t gNextCreationOrder = 0;

struct Placement {
    Vec2 position;
    float cosA, sinA;
    ColliderShape shape;
};

// The shape is already scaled but not rotated, so callers apply only the rotation and then the
// position. EulerZ is in degrees.
Placement PlacementOf(const Collider2D& c) {
    const Transform* t = c.transform();
    Vec3 scale = t->lossyScale();
    float angle = t->rotation().EulerZ() * 3.14159265358979f / 180.0f;
    return {t->position().xy(), std::cos(angle), std::sin(angle), c.LocalShape({scale.x, scale.y})};
}

}  // namespace

Collider2D::Collider2D() : creationOrder_(++gNextCreationOrder) {}

Collider2D::~Collider2D() {
    // Passing false drops queued exits that name this collider. After an OnDisable world_ is
    // already null and nothing happens here.
    if (world_) world_->Remove(this, false);
}

int Collider2D::layer() const {
    return sceneObject() ? sceneObject()->layer : 0;
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Remove(this, true);
}

Rect Collider2D::bounds() const {
    Placement p = PlacementOf(*this);
    auto rotate = [&](Vec2 v) {
        return Vec2{v.x * p.cosA - v.y * p.sinA, v.x * p.sinA + v.y * p.cosA};
    };
    Vec2 c = p.position + rotate(p.shape.center);
    Vec2 half{};
    switch (p.shape.kind) {
        case ColliderShape::Kind::None:
            return {p.position.x, p.position.y, 0, 0};
        case ColliderShape::Kind::Circle:
            half = {p.shape.radius, p.shape.radius};
            break;
        case ColliderShape::Kind::Box: {
            const Vec2 h = p.shape.halfExtents;
            // Projects the rotated half extents on each world axis. A box with half extents (1,
            // 0.5) turned by 90 degrees has cos 0 and sin 1, giving (0.5, 1).
            half = {std::fabs(h.x * p.cosA) + std::fabs(h.y * p.sinA),
                    std::fabs(h.x * p.sinA) + std::fabs(h.y * p.cosA)};
            break;
        }
    }
    return {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y};
}

bool Collider2D::ContainsPoint(Vec2 world) const {
    Placement p = PlacementOf(*this);
    Vec2 d = world - p.position;
    // Into the body's frame: rotate by -angle.
    Vec2 local{d.x * p.cosA + d.y * p.sinA, -d.x * p.sinA + d.y * p.cosA};
    Vec2 r = local - p.shape.center;
    switch (p.shape.kind) {
        case ColliderShape::Kind::None:
            return false;
        case ColliderShape::Kind::Circle:
            return r.x * r.x + r.y * r.y <= p.shape.radius * p.shape.radius;
        case ColliderShape::Kind::Box:
            return std::fabs(r.x) <= p.shape.halfExtents.x &&
                   std::fabs(r.y) <= p.shape.halfExtents.y;
    }
    return false;
}

ColliderShape BoxCollider2D::LocalShape(Vec2 s) const {
    ColliderShape shape;
    const float hx = std::fabs(size.x * s.x) * 0.5f;
    const float hy = std::fabs(size.y * s.y) * 0.5f;
    // Written as !(h > 0) so that NaN is refused along with zero; the returned default shape has
    // kind None.
    if (!(hx > 0) || !(hy > 0) || !std::isfinite(hx) || !std::isfinite(hy)) return shape;
    shape.kind = ColliderShape::Kind::Box;
    // The offset keeps the sign of the scale, so a mirrored object mirrors its collider's centre,
    // while the extents stay positive.
    shape.center = {offset.x * s.x, offset.y * s.y};
    shape.halfExtents = {hx, hy};
    return shape;
}

ColliderShape CircleCollider2D::LocalShape(Vec2 s) const {
    ColliderShape shape;
    // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
    const float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(r > 0) || !std::isfinite(r)) return shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = {offset.x * s.x, offset.y * s.y};
    shape.radius = r;
    return shape;
}

}  // namespace peekaro
