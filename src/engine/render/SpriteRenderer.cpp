/*
 * Keeps a renderer's sorting layer consistent, lists it in the render registry while enabled, and
 * computes the world-space rectangle it covers from its sprite, draw mode and transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"
#include "private/RenderRegistry.h"

namespace peekaro {

SpriteRenderer::SpriteRenderer()
    : sortingLayerId_(SortingLayers::kDefault),
      creationOrder_(RenderRegistry::NextCreationOrder()) {}

SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::Get().renderers.Remove(this);
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Get().renderers.Add(this);
}
void SpriteRenderer::OnDisable() {
    RenderRegistry::Get().renderers.Remove(this);
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
    sortingLayerId_ = SortingLayers::NameToId(name);
    // Reading the name back from the id stores "Default" for an unknown name, so name and id
    // agree.
    sortingLayerName_ = SortingLayers::IdToName(sortingLayerId_);
}

void SpriteRenderer::SetSortingLayerID(int id) {
    sortingLayerName_ = SortingLayers::IdToName(id);
    // Going back through the name corrects an id out of range: 99 becomes "Default" and then 1.
    sortingLayerId_ = SortingLayers::NameToId(sortingLayerName_);
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Vec2 sz = drawMode == SpriteDrawMode::Sliced ? size : sprite.size();
    Vec2 pivot = sprite.valid() ? sprite.pivot : Vec2{0.5f, 0.5f};
    float x0 = -pivot.x * sz.x, y0 = -pivot.y * sz.y;
    const Vec2 local[4] = {{x0, y0}, {x0 + sz.x, y0}, {x0 + sz.x, y0 + sz.y}, {x0, y0 + sz.y}};
    const Transform* t = transform();
    for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(Vec3(local[i])).xy();
}

Rect SpriteRenderer::bounds() const {
    // This test comes first because a Sliced renderer has a size even without a sprite.
    if (!sprite.valid()) {
        Vec3 p = transform()->position();
        return {p.x, p.y, 0, 0};
    }
    Vec2 c[4];
    WorldCorners(c);
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    // After a rotation or mirroring any corner may be the extreme one; a unit square turned 45
    // degrees gets bounds about 1.41 wide.
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace peekaro
