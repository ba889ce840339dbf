/*
 * Turns pointer events into a held state, a tint and a click. Pointer down needs an interactable
 * button, while pointer up and disabling always let go, so a button switched off mid-press does
 * not stay held.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

Graphic* Button::Target() const {
    // The explicit graphic wins; otherwise the one on this object is used, which may be null.
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    return UiTree::GroupsAllowInteraction(transform());
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::SetHeld(bool held) {
    pressed_ = held;
    // Still continues while scaled_ is set, so the rest scale returns even if pressedScale became
    // 1 during the press.
    if (pressedScale == 1.0f && !scaled_) return;
    Transform* t = transform();
    if (held && !scaled_) {
        restScale_ = t->localScale();
        t->SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!held && scaled_) {
        t->SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    SetHeld(true);
    RefreshVisual();
}

void Button::OnPointerUp(PointerEventData&) {
    SetHeld(false);
    RefreshVisual();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnEnable() {
    EventSystem::Current().RegisterButton(this);
    RefreshVisual();
}

void Button::OnDisable() {
    // Looks up the event system without creating one just to unregister.
    if (auto* es = EventSystem::CurrentIfExists()) es->UnregisterButton(this);
    SetHeld(false);
    RefreshVisual();
}

void Button::RefreshVisual() {
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else
        g->SetTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace peekaro::ui
