#pragma once
// An axis-aligned box in the object's local space, rotated and scaled with the object.

#include "engine/physics/Collider2D.h"

namespace peekaro {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

    const char* TypeName() const override { return "BoxCollider2D"; }
    ColliderShape LocalShape(Vec2 worldScale) const override;

  protected:
    Params CurrentParams() const override { return {1, offset, size, 0, isTrigger}; }
};

}  // namespace peekaro
