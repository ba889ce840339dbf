#pragma once
// Placing interface elements at screen points: flying pictures start where a world object is
// seen, markers where the finger was.

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace peekaro::hud {

// Moves the element so that its pivot lies on the screen point (pixels, origin bottom left).
void PlaceAtScreenPoint(RectTransform* rect, Vec2 screenPoint);

// The element's pivot relative to its parent's pivot, in the parent's units (what a transform's
// local position is in engines whose interface keeps one); plain local x for other transforms.
float LocalPositionX(const Transform* t);

}  // namespace peekaro::hud
