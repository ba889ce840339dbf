/*
 * Forwards queries to the current engine's physics world and holds the draw-order provider that
 * the world reads when ranking hits. The provider is one static, shared by all engines.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace peekaro {
namespace {

Physics2D::DrawOrderProvider& Provider() {
    static Physics2D::DrawOrderProvider provider;
    return provider;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 world, uint32_t layerMask) {
    // A query does not create the world; without one there is nothing to hit.
    PhysicsWorld* w = PhysicsWorld::GetIfExists();
    if (!w) return nullptr;
    return w->TopOverlap(world, layerMask, queriesHitTriggers);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::GetIfExists();
    if (!w) return {};
    return w->Overlaps(world, layerMask, queriesHitTriggers);
}

void Physics2D::SetDrawOrderProvider(DrawOrderProvider provider) {
    Provider() = std::move(provider);
}

const Physics2D::DrawOrderProvider& Physics2D::drawOrderProvider() {
    return Provider();
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::GetIfExists()) w->Sync(true);
}

}  // namespace peekaro
