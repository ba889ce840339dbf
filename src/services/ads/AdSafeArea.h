#pragma once
// Keeps an interface element clear of the banner ads: while a banner covers the top (or bottom)
// edge of the screen, the element moves down (or up) by the banner's height, or, with `shrink`,
// a stretched element gives up that much of its height at that edge. The screens put it on the
// bars, lists and buttons that a banner must never cover.

#include "engine/core/Component.h"

namespace peekaro::adsim {

class AdSafeArea : public Component {
  public:
    const char* TypeName() const override { return "AdSafeArea"; }

    bool top = true;      // keep clear of banners at the top edge
    bool bottom = true;   // ... and at the bottom edge
    bool shrink = false;  // give up height instead of moving

    void Update() override;
    void OnDisable() override;

    // Reference units currently applied at each edge.
    float appliedTop() const { return appliedTop_; }
    float appliedBottom() const { return appliedBottom_; }

  private:
    void Apply(float topUnits, float bottomUnits);
    float appliedTop_ = 0;
    float appliedBottom_ = 0;
};

}  // namespace peekaro::adsim
