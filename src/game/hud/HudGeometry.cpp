/*
 * Converts between screen pixels and interface positions through RectTransformUtility. A failed
 * conversion leaves an element where it was, or gives 0 when reading a position.
 */
#include "game/hud/HudGeometry.h"

#include "engine/ui/UiTree.h"

namespace peekaro::hud {

void PlaceAtScreenPoint(RectTransform* rect, Vec2 screenPoint) {
    if (!rect) return;
    if (auto anchored = ui::RectTransformUtility::ScreenPointToAnchoredPosition(rect, screenPoint))
        rect->SetAnchoredPosition(*anchored);
}

float LocalPositionX(const Transform* t) {
    if (!t) return 0;
    auto* rect = dynamic_cast<const RectTransform*>(t);
    auto* parent = rect ? dynamic_cast<const RectTransform*>(rect->parent()) : nullptr;
    // The screen route below needs a RectTransform on both levels; without one, the stored local x
    // is used.
    if (!rect || !parent) return t->localPosition().x;
    Vec2 local;
    if (auto screen = ui::RectTransformUtility::GetPivotScreenPoint(rect);
        screen &&
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, *screen, local))
        return local.x;
    return 0;
}

}  // namespace peekaro::hud
