/*
 * Computes a canvas's scale and size from the screen and registers it with the event system and
 * UiParts while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor(Input::screenSize());
    return 1.0f;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    // A 2160 pixel wide screen at scale 2 is 1080 units wide.
    return Input::screenSize() / s;
}

bool Canvas::isRootCanvas() const {
    // Checks every ancestor, since plain objects may lie between two canvases.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (const UiParts* p = UiParts::Of(t->sceneObject()); p && p->canvas) return false;
    return true;
}

void Canvas::OnEnable() {
    EventSystem::Current().RegisterCanvas(this);
    UiParts::Add(this);
}

void Canvas::OnDisable() {
    UiParts::Remove(this);
    if (auto* es = EventSystem::CurrentIfExists()) es->UnregisterCanvas(this);
}

}  // namespace peekaro::ui
