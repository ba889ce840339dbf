/*
 * Turns a sprite's mask shape into a polygon, first in the sprite's local units and then in world
 * space, and keeps each enabled mask listed in the render registry.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "private/RenderRegistry.h"

namespace peekaro {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;
}  // namespace

std::vector<Vec2> MaskOutline(const Sprite& sprite) {
    // Without a valid sprite the outline is sized as one unit square, centred on the origin.
    Vec2 sz = sprite.valid() ? sprite.size() : Vec2{1, 1};
    Vec2 pivot = sprite.valid() ? sprite.pivot : Vec2{0.5f, 0.5f};
    const float x0 = -pivot.x * sz.x, y0 = -pivot.y * sz.y;
    const float cx = x0 + sz.x / 2, cy = y0 + sz.y / 2;
    std::vector<Vec2> out;
    switch (sprite.shape) {
        case SpriteShape::Circle:
            for (int i = 0; i < kCircleSegments; ++i) {
                // The points lie 7.5 degrees apart, and the end point is not repeated.
                float a = 2 * kPi * i / kCircleSegments;
                out.push_back({cx + sz.x / 2 * std::cos(a), cy + sz.y / 2 * std::sin(a)});
            }
            break;
        case SpriteShape::RoundedRect: {
            float r = sprite.cornerRadius / sprite.pixelsPerUnit;
            // A radius above half the shorter side would make the corner arcs overlap and the
            // outline stop being convex.
            r = std::min(r, std::min(sz.x, sz.y) / 2);
            const Vec2 centres[4] = {{x0 + sz.x - r, y0 + r},
                                     {x0 + sz.x - r, y0 + sz.y - r},
                                     {x0 + r, y0 + sz.y - r},
                                     {x0 + r, y0 + r}};
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i <= kCornerSegments; ++i) {
                    // Corner c sweeps 90 degrees from -90 + 90c, so corner 0 (bottom right) runs
                    // from -90 to 0. The order of centres must match these angles to stay
                    // counter-clockwise.
                    float a = -kPi / 2 + kPi / 2 * (c + static_cast<float>(i) / kCornerSegments);
                    out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
                }
            break;
        }
        case SpriteShape::Rectangle:
            out = {{x0, y0}, {x0 + sz.x, y0}, {x0 + sz.x, y0 + sz.y}, {x0, y0 + sz.y}};
            break;
    }
    return out;
}

SpriteMask::SpriteMask() : creationOrder_(RenderRegistry::NextCreationOrder()) {}
SpriteMask::~SpriteMask() {
    // The registry is given a bare pointer, so the mask also takes itself out on destruction.
    RenderRegistry::Get().masks.Remove(this);
}
void SpriteMask::OnEnable() {
    RenderRegistry::Get().masks.Add(this);
}
void SpriteMask::OnDisable() {
    RenderRegistry::Get().masks.Remove(this);
}

std::vector<Vec2> SpriteMask::WorldOutline() const {
    std::vector<Vec2> out = MaskOutline(sprite);
    const Transform* t = transform();
    for (Vec2& p : out) p = t->TransformPoint(Vec3(p)).xy();
    return out;
}

}  // namespace peekaro
