// Taps hit what the player sees: a point query over overlapping colliders prefers the one
// whose picture is drawn on top, by the sprite renderer's sorting layer and order.

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace peekaro {
namespace {

int64_t ColliderDrawOrder(const Collider2D& collider) {
    SceneObject* object = collider.sceneObject();
    if (!object) return 0;
    // A picture may sit on a child of the collider's object (coins carry theirs two levels down).
    const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = object->GetComponentInChildren<SpriteRenderer>(true);
    if (!sprite) return INT64_MIN;
    return static_cast<int64_t>(sprite->sortingLayerID()) * (int64_t{1} << 33) +
           (static_cast<int64_t>(sprite->sortingOrder) + (int64_t{1} << 31));
}

}  // namespace

void InstallColliderDrawOrder() {
    Physics2D::SetDrawOrderProvider(&ColliderDrawOrder);
}

}  // namespace peekaro
