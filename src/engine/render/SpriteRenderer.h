#pragma once
// Draws a sprite in the world at its object's transform. Implements ColorTarget, so colour and
// fade tweens act on `color`.
//
// Draw order: sorting layer, then sortingOrder, then z (farther first), then creation order.
// maskInteraction decides how SpriteMasks in view affect it: VisibleOutsideMask is the dimming
// overlay with holes cut by the masks; VisibleInsideMask shows the sprite only within them.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Graphic.h"
#include "engine/render/Sprite.h"

namespace peekaro {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Component, public ColorTarget {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;
    const char* TypeName() const override { return "SpriteRenderer"; }

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, used by Sliced
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);

    // World-space axis-aligned bounds of what is drawn; zero size without a sprite.
    Rect bounds() const;
    // The drawn rectangle's four corners in world space: bottom-left, bottom-right, top-right,
    // top-left (before flipping).
    void WorldCorners(Vec2 out[4]) const;
    // Whether a camera drew it in the last rendered frame.
    bool isVisible() const { return lastDrawnFrame_ >= 0 && lastDrawnFrame_ == frameMark_; }

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;

    // Render system use.
    void MarkDrawn(int64_t frame) { lastDrawnFrame_ = frame; }
    void SetFrameMark(int64_t frame) { frameMark_ = frame; }

  private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerId_;
    uint64_t creationOrder_;
    int64_t lastDrawnFrame_ = -1;
    int64_t frameMark_ = 0;
};

}  // namespace peekaro
