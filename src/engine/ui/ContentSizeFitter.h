#pragma once
// Resizes its element to its content's preferred size along the chosen axes (a scroll view's
// content strip grows with the entries a layout group arranges in it).

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  public:
    const char* TypeName() const override { return "ContentSizeFitter"; }
    void OnEnable() override { UiParts::Add(this); }
    void OnDisable() override { UiParts::Remove(this); }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace peekaro::ui
