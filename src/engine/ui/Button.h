#pragma once
// A pressable element. A click is a press and a release over the same button; a drag that
// turns into a scroll cancels it. `onClick` keeps the bindings the scene made (persistent)
// when the handlers added at run time are removed with RemoveAllListeners.
//
// Feedback: the target graphic (the Graphic on this object unless set) is tinted with
// pressedColor while held and with disabledColor when not interactable (a dimmed look), and
// with pressedScale other than 1 the button also shrinks or grows while held.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace peekaro::ui {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    const char* TypeName() const override { return "Button"; }

    bool interactable = true;
    GameEvent onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromRgba8(200, 200, 200);
    Color disabledColor = Color::FromRgba8(200, 200, 200, 128);
    float pressedScale = 1.0f;

    // Raises onClick when the button can be used (scene bindings call this too).
    void Press();
    // interactable, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // Brings the tint and scale in line with the state; the interface calls it before drawing.
    void RefreshVisual();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Graphic* Target() const;
    void SetHeld(bool held);
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace peekaro::ui
