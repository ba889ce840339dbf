#pragma once
// "Showcase": one screen that shows every kind of drawing the game uses — a gradient
// background, emoji props, a dimming overlay with a round hole around the cat, confetti, an
// animated balloon, and interface text with markup, a button and a scrolling strip of emoji.
// It is the fixture of the renderer's screenshot test.

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace peekaro {

struct ShowcaseLayout {
    static constexpr float kCameraSize = 5;       // half the visible height, world units
    static constexpr Vec2 kCat{-0.8f, -0.5f};     // the cat inside the hole
    static constexpr float kHoleDiameter = 1.8f;  // world units
    static constexpr Vec2 kApple{1.7f, 2.8f};     // under the overlay
    // Interface, in 1080 x 1920 reference units from the bottom-left corner.
    static constexpr Rect kTitle{90, 1640, 900, 160};
    static constexpr Rect kButton{340, 420, 400, 130};
    static constexpr Rect kStrip{40, 120, 1000, 200};
};

void BuildShowcaseScene(Scene& scene);

}  // namespace peekaro
