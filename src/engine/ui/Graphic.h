#pragma once
// Base of the interface's drawn elements (Image, Text). A graphic has a colour (what colour
// tweens change), a tint set by the button it belongs to (pressed, dimmed) that multiplies the
// colour when drawn, and raycastTarget: whether the pointer can hit it (and so whether it
// blocks what lies behind it).

#include "engine/core/Component.h"
#include "engine/core/Graphic.h"
#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

class Graphic : public Component, public ColorTarget {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    void OnEnable() override;
    void OnDisable() override;

    // Draws into `queue` at the element's geometry.
    virtual void Draw(RenderQueue& queue, const UiNode& node) = 0;
    // Preferred size in reference units for layout; negative where it has none.
    virtual Vec2 GetPreferredSize() { return {-1, -1}; }
    // Whether the screen point hits this graphic (the element's rectangle by default).
    virtual bool IsRaycastHit(Vec2 screenPoint, const UiNode& node) const;

  protected:
    // colour x tint, with the CanvasGroup alpha applied
    Color DrawColor(const UiNode& node) const;

  private:
    Color tint_ = Color::White();
};

}  // namespace peekaro::ui
