#pragma once
// A sprite is a rectangle of a texture with a size in world units and a pivot.
//
//   rect           pixels of the texture, origin at the texture's top-left corner
//   pixelsPerUnit  how many texture pixels make one world unit (and one reference unit of the
//                  interface canvas at scale 1)
//   pivot          the point the transform's position refers to, 0..1 from the rect's
//                  bottom-left corner; (0.5, 0.5) is the centre
//   border         9-slice insets in texture pixels: left, bottom, right, top. Sliced drawing
//                  keeps the corners at their size and stretches the edges and the middle.
//   key            what Sprites::Get was given ("emoji:1F431", "bg:meadow", "shape:circle",
//                  a PNG path); scene files store sprites by this key
//
// Sprites are values; copies share the texture.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace peekaro {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

// The hole a SpriteMask cuts when it uses this sprite.
enum class SpriteShape { Rectangle, Circle, RoundedRect };

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    std::string key;
    SpriteShape shape = SpriteShape::Rectangle;
    // Every pixel of the rect is opaque white, so it draws as plain colour (no texture), which
    // renderers fill faster (overlays, tinted bars).
    bool solid = false;
    float cornerRadius = 0;  // texture pixels, for RoundedRect

    bool valid() const { return texture != nullptr && rect.width > 0 && rect.height > 0; }
    explicit operator bool() const { return valid(); }
    // Size in world units at scale 1.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates (0..1) of the rect's corners; v grows downwards as in the image.
    float u0() const { return texture ? rect.x / texture->width() : 0; }
    float v0() const { return texture ? rect.y / texture->height() : 0; }
    float u1() const { return texture ? (rect.x + rect.width) / texture->width() : 1; }
    float v1() const { return texture ? (rect.y + rect.height) / texture->height() : 1; }

    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect == o.rect && pixelsPerUnit == o.pixelsPerUnit &&
               pivot == o.pivot && border == o.border;
    }
};

}  // namespace peekaro
