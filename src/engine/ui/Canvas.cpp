#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace peekaro::ui {

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor(Input::screenSize());
    return 1.0f;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return Input::screenSize() / s;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->sceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    EventSystem::Current().RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* es = EventSystem::CurrentIfExists()) es->UnregisterCanvas(this);
}

}  // namespace peekaro::ui
