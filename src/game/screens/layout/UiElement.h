#pragma once
// The one way the screen builders make an interface element: anchors, pivot, position and size
// in reference units (1080 x 1920).

#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace peekaro::screens {

struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};
inline constexpr Anchors kCentre{};
inline constexpr Anchors kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchors kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchors kBottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Anchors kLeftMiddle{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchors kRightMiddle{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
inline constexpr Anchors kTopRight{{1, 1}, {1, 1}, {1, 1}};

RectTransform* Element(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                       Vec2 size);

}  // namespace peekaro::screens
