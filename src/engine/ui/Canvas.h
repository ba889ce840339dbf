#pragma once
// A screen-overlay canvas: the root of an interface hierarchy. Its rectangle covers the whole
// screen in reference units (screen pixels divided by the CanvasScaler's scale, when there is
// one beside it). Canvases draw after the world, lowest sortingOrder first; within a canvas
// later siblings draw on top of earlier ones and children on top of their parent.
// A Canvas below another canvas is part of that canvas and only groups its children.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro::ui {

class Canvas : public Component {
  public:
    const char* TypeName() const override { return "Canvas"; }

    int sortingOrder = 0;

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The canvas rectangle's size in reference units.
    Vec2 size() const;
    // Whether this canvas is a root canvas (no canvas above it).
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace peekaro::ui
