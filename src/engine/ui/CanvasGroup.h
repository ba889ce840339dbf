#pragma once
// Fades and switches a whole subtree: `alpha` multiplies the opacity of every graphic below
// (and of nested groups), `interactable` false makes the buttons and scroll views below ignore
// the pointer, and `blocksRaycasts` false lets the pointer pass through everything below to
// whatever lies behind. A group with ignoreParentGroups starts afresh from its own values.

#include "engine/core/Component.h"
#include "engine/core/Graphic.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

class CanvasGroup : public Component, public ColorTarget {
  public:
    const char* TypeName() const override { return "CanvasGroup"; }
    void OnEnable() override { UiParts::Add(this); }
    void OnDisable() override { UiParts::Remove(this); }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Colour tweens act on the alpha only.
    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }
};

}  // namespace peekaro::ui
