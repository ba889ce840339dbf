#pragma once
// What colour and fill tweens act on, so the tween module needs no knowledge of the drawing
// components. SpriteRenderer, Image, Text and CanvasGroup implement ColorTarget; Image
// implements FillTarget.

#include "engine/core/Math.h"

namespace peekaro {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

class FillTarget {
  public:
    virtual ~FillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace peekaro
