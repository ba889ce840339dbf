/*
 * Registers a graphic with UiParts while it is enabled, and supplies the default hit test and draw
 * colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiParts.h"

namespace peekaro::ui {

void Graphic::OnEnable() {
    UiParts::Add(this);
}
void Graphic::OnDisable() {
    UiParts::Remove(this);
}

bool Graphic::IsRaycastHit(Vec2 screenPoint, const UiNode& node) const {
    // A transform flattened to zero scale has no inverse, so ScreenToLocal could not work.
    if (node.toScreen.Determinant() == 0) return false;
    return node.localRect.Contains(node.ScreenToLocal(screenPoint));
}

Color Graphic::DrawColor(const UiNode& node) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * node.alpha};
}

}  // namespace peekaro::ui
