#pragma once
// An interface picture: a sprite tinted by `color` over the element's rectangle.
//
//   Simple   the sprite stretched over the rectangle (or fitted inside it, keeping its aspect,
//            with preserveAspect)
//   Sliced   9-slice: the sprite's border keeps its size, edges and middle stretch (panels)
//   Filled   only `fillAmount` (0..1) of the picture, growing from `fillOrigin` along
//            fillMethod: Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top) or
//            Radial360 (0 bottom, 1 right, 2 top, 3 left; clockwise unless told otherwise)
// Without a sprite the rectangle is drawn in plain colour.

#include "engine/core/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace peekaro::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic, public FillTarget {
  public:
    const char* TypeName() const override { return "Image"; }

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Larger values draw the 9-slice border thinner.
    float pixelsPerUnitMultiplier = 1.0f;

    float GetFillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override { fillAmount = math::Clamp01(amount); }

    // Makes the element's size the sprite's size in reference units.
    void SetNativeSize();

    void Draw(RenderQueue& queue, const UiNode& node) override;
    Vec2 GetPreferredSize() override;

  private:
    void DrawSliced(RenderQueue& queue, const UiNode& node, const Rect& r, Color c);
    void DrawFilled(RenderQueue& queue, const UiNode& node, const Rect& r, Color c);
};

}  // namespace peekaro::ui
