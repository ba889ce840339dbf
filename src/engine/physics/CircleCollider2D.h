#pragma once
// A circle in the object's local space; a non-uniform scale uses its larger axis, as a circle
// cannot stretch.

#include "engine/physics/Collider2D.h"

namespace peekaro {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    const char* TypeName() const override { return "CircleCollider2D"; }
    ColliderShape LocalShape(Vec2 worldScale) const override;

  protected:
    Params CurrentParams() const override { return {2, offset, {}, radius, isTrigger}; }
};

}  // namespace peekaro
