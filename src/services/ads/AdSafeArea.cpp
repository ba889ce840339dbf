/*
 * Each frame, turns the ad overlay's edge insets from screen pixels into units of this element's
 * own canvas and adjusts its rectangle by whatever has changed. Disabling the component applies
 * zero insets.
 */
#include "services/ads/AdSafeArea.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "services/ads/AdOverlay.h"

namespace peekaro::adsim {

// Uses FindSystem and a null check, so without an overlay both insets are simply 0. At scale 0.5,
// 75 covered pixels become 150 units.
void AdSafeArea::Update() {
    auto* canvas = sceneObject()->GetComponentInParent<ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    AdOverlay* overlay = Engine::Current().FindSystem<AdOverlay>();
    const float t = (overlay && top) ? overlay->TopInsetPixels() / scale : 0.0f;
    const float b = (overlay && bottom) ? overlay->BottomInsetPixels() / scale : 0.0f;
    Apply(t, b);
}

void AdSafeArea::OnDisable() {
    Apply(0, 0);
}

// Works on the difference from the last applied insets, so repeated calls do not add up.
void AdSafeArea::Apply(float topUnits, float bottomUnits) {
    if (std::fabs(topUnits - appliedTop_) < 0.01f &&
        std::fabs(bottomUnits - appliedBottom_) < 0.01f)
        return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    const float dt = topUnits - appliedTop_;
    const float db = bottomUnits - appliedBottom_;
    Vec2 p = rt->anchoredPosition();
    if (shrink) {
        rt->sizeDelta.y -= dt + db;
        p.y += -dt * (1 - rt->pivot.y) + db * rt->pivot.y;
    } else {
        p.y += db - dt;
    }
    rt->SetAnchoredPosition(p);
    appliedTop_ = topUnits;
    appliedBottom_ = bottomUnits;
}

}  // namespace peekaro::adsim
