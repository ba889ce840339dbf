#pragma once
// Resizes its element to its content's preferred size along the chosen axes (a scroll view's
// content strip grows with the entries a layout group arranges in it).

#include "engine/core/Component.h"

namespace peekaro::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  public:
    const char* TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace peekaro::ui
