#pragma once
// Scales the canvas beside it so that the interface authored for `referenceResolution` fits
// the screen. With ScaleWithScreenSize the scale blends, in log space, between matching the
// width (matchWidthOrHeight = 0) and matching the height (1), so a taller or wider screen
// neither crops nor overflows the authored layout more than the blend allows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  public:
    const char* TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;  // 0: match width, 1: match height
    float scaleFactor = 1.0f;         // ConstantPixelSize only

    // Screen pixels per reference unit for this screen.
    float ScaleFor(Vec2 screenPixels) const;
    static float ComputeScale(Vec2 screenPixels, Vec2 reference, float matchWidthOrHeight);
};

}  // namespace peekaro::ui
