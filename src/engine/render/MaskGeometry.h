#pragma once
// Geometry of a dimming overlay with holes: the part of a rectangle outside a set of convex
// polygons, as triangles. Holes may overlap each other and the rectangle's edge.
//
// Works in horizontal bands: band edges lie at every vertex and every crossing of hole edges,
// so inside a band each hole is a trapezoid and what is left of the band is a row of
// trapezoids, two triangles each.

#include <vector>

#include "engine/core/Math.h"

namespace peekaro {

struct MaskTriangles {
    std::vector<Vec2> vertices;
    std::vector<int> indices;  // three per triangle
    float Area() const;
};

MaskTriangles RectMinusHoles(const Rect& rect, const std::vector<std::vector<Vec2>>& holes);

// The part of convex polygon `subject` inside convex polygon `window` (both counter-clockwise).
std::vector<Vec2> ClipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& window);

}  // namespace peekaro
