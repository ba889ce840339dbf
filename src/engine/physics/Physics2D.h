#pragma once
// 2D physics queries of the current engine.
//
//   Collider2D* hit = Physics2D::OverlapPoint(worldPoint, LayerMask::GetMask({"Detectable"}));
//
// When several colliders contain the point, the one drawn on top wins: the render module
// installs a draw-order provider (higher = on top). Without one, or where it ties, the
// collider nearer the camera wins (smaller world z, the camera looking along +z), then the
// later-created one. Disabled colliders and colliders of inactive objects are never hit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"

namespace peekaro {

class Physics2D {
  public:
    using DrawOrderProvider = std::function<int64_t(const Collider2D&)>;

    // Whether queries hit trigger colliders too (default true).
    static inline bool queriesHitTriggers = true;

    static Collider2D* OverlapPoint(Vec2 world, uint32_t layerMask = LayerMask::kEverything);
    // Every collider containing the point, top-drawn first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world,
                                                    uint32_t layerMask = LayerMask::kEverything);

    // Null removes the provider.
    static void SetDrawOrderProvider(DrawOrderProvider provider);
    static const DrawOrderProvider& drawOrderProvider();

    // Moves every body to its transform and applies edited collider fields now (queries move
    // changed transforms themselves; field edits are otherwise seen at the next frame).
    static void SyncTransforms();
};

}  // namespace peekaro
