/*
 * Derives the canvas scale from the screen size, falling back to 1 for unusable input.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace peekaro::ui {

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    // Written as a negated test so that NaN is caught too.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Ratios of 2 and 1 at match 0.5 give about 1.41.
    return std::exp2(math::Lerp(logWidth, logHeight, math::Clamp01(match)));
}

float CanvasScaler::ScaleFor(Vec2 screenPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    return ComputeScale(screenPixels, referenceResolution, matchWidthOrHeight);
}

}  // namespace peekaro::ui
