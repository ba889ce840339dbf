#pragma once
// Clips the drawing of everything below this element to its rectangle on screen, and keeps
// the pointer from hitting what lies outside it (a scroll view's viewport).

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

class RectMask2D : public Component {
  public:
    const char* TypeName() const override { return "RectMask2D"; }
    void OnEnable() override { UiParts::Add(this); }
    void OnDisable() override { UiParts::Remove(this); }
};

}  // namespace peekaro::ui
