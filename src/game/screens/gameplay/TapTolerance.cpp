/*
 * Turns the current screen size into one pixel distance and writes it to both the detector and the
 * camera, repeating this in every Update so that a resized or rotated screen is followed.
 */
#include "game/screens/gameplay/TapTolerance.h"

#include <algorithm>

#include "engine/gestures/PanCameraController.h"
#include "engine/input/Input.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/play/ObjectsDetectorManager.h"

namespace peekaro {

float TapTolerance::PixelsFor(float screenWidth, float screenHeight) {
    const float shortSide = std::min(screenWidth, screenHeight);
    if (shortSide <= 0) return kReferencePixels;
    // 1080 x 1920 gives 8 * 1080 / 540 = 16 pixels; a 360-wide screen would give 5.3 and is held
    // at 8.
    return std::max(kReferencePixels, kReferencePixels * shortSide / kReferenceShortSide);
}

void TapTolerance::Awake() {
    Update();
}

void TapTolerance::Update() {
    const Vec2 screen = Input::screenSize();
    const float pixels = PixelsFor(screen.x, screen.y);
    if (detector) detector->clickPositionSensitivityOffset = pixels;
    if (pan) pan->dragThreshold = pixels;
}

PEEKARO_COMPONENT_TYPE(TapTolerance, [](auto& t) {
    t.Field("detector", &TapTolerance::detector).Field("pan", &TapTolerance::pan);
});

}  // namespace peekaro
