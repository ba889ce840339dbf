#pragma once
// Overrides the sizes a layout group or a ContentSizeFitter reads from an element; negative
// values leave the element's own (a Text's or Image's preferred size). ignoreLayout takes the
// element out of its parent group's arrangement.

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

class LayoutElement : public Component {
  public:
    const char* TypeName() const override { return "LayoutElement"; }
    void OnEnable() override { UiParts::Add(this); }
    void OnDisable() override { UiParts::Remove(this); }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace peekaro::ui
