#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is enabled and its
// object is active: it is then one body of the engine's physics world, placed by its object's
// world transform (position, z rotation and scale). Point queries hit it by its object's layer.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro {

class PhysicsWorld;

// A collider's outline in its body's frame: scaled by the world scale, not yet rotated.
struct ColliderShape {
    enum class Kind { None, Box, Circle };
    Kind kind = Kind::None;  // None: degenerate (zero size); never hit
    Vec2 center{};
    Vec2 halfExtents{};  // Box
    float radius = 0;    // Circle
    bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset{};  // local centre, in the object's unscaled units

    Collider2D();
    ~Collider2D() override;
    const char* TypeName() const override { return "Collider2D"; }

    int layer() const;
    // Creation order among colliders; later ones draw on top when nothing else decides.
    uint64_t creationOrder() const { return creationOrder_; }
    // Whether the physics world holds a body for it (enabled and active).
    bool inWorld() const { return world_ != nullptr; }

    // The shape for a given world scale.
    virtual ColliderShape LocalShape(Vec2 worldScale) const = 0;
    // World-space axis-aligned bounds from the current transform; empty at the origin of the
    // object for a degenerate shape.
    Rect bounds() const;
    // Exact containment test against the current transform (no physics world needed).
    bool ContainsPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Field values the world compares each frame to notice edits of the public fields.
    struct Params {
        int kind = 0;
        Vec2 offset{};
        Vec2 size{};
        float radius = 0;
        bool isTrigger = false;
        bool operator==(const Params&) const = default;
    };
    virtual Params CurrentParams() const = 0;

  private:
    friend class PhysicsWorld;
    uint64_t creationOrder_ = 0;
    PhysicsWorld* world_ = nullptr;
    int32_t slot_ = -1;  // index in the world's entries
};

}  // namespace peekaro
