#pragma once
// Cuts a hole of its sprite's shape in every sprite renderer in view whose maskInteraction is
// VisibleOutsideMask (and is the window for VisibleInsideMask ones). The shape comes from the
// sprite: "shape:circle" cuts a disc, "shape:roundrect:R" / panels a rounded rectangle, any
// other sprite its rectangle; it follows the object's transform (position, rotation, scale).
//
// The hole is geometric: the overlay is drawn as triangles around the shapes, which every
// renderer supports, the software one included.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace peekaro {

class SpriteMask : public Component {
  public:
    SpriteMask();
    ~SpriteMask() override;
    const char* TypeName() const override { return "SpriteMask"; }

    Sprite sprite;

    // The hole's outline in world space, counter-clockwise, convex.
    std::vector<Vec2> WorldOutline() const;

    void OnEnable() override;
    void OnDisable() override;
    uint64_t creationOrder() const { return creationOrder_; }

  private:
    uint64_t creationOrder_;
};

// The outline of `sprite`'s mask shape in the sprite's local units (pivot at the origin),
// counter-clockwise. Exposed for the overlay geometry and its tests.
std::vector<Vec2> MaskOutline(const Sprite& sprite);

}  // namespace peekaro
