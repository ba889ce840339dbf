#pragma once
// Procedural pictures for backgrounds and interface art, drawn anti-aliased into Images: the
// sprite library draws its shapes with them, and a library that serves pictures of its own
// through a sprite source may too.

#include <functional>
#include <vector>

#include "engine/render/Image.h"

namespace peekaro::shapeart {

// Composites `color` over the image with per-pixel coverage 0..1, within the given bounds.
void Fill(Image& image, int x0, int y0, int x1, int y1, Color color,
          const std::function<float(float x, float y)>& coverage);

void Gradient(Image& image, Color top, Color bottom, bool horizontal = false);
void FillRect(Image& image, float x, float y, float w, float h, Color color);
void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Color color);
// Everything below the curve y = surface(x) (image rows grow downwards), with a soft edge.
void FillBelow(Image& image, const std::function<float(float x)>& surface, Color top, Color bottom);
// Any simple polygon (image pixel coordinates), anti-aliased by its edge distance.
void FillPolygon(Image& image, const std::vector<Vec2>& points, Color color);
// How much of the pixel at `p` a polygon covers, 0..1, with the same soft edge as FillPolygon.
float PolygonCoverage(const std::vector<Vec2>& points, Vec2 p);
// A straight stroke from `a` to `b` with round ends.
void FillLine(Image& image, Vec2 a, Vec2 b, float width, Color color);
// A soft radial light: `color` at the centre fading to nothing at the radii.
void FillGlow(Image& image, float cx, float cy, float rx, float ry, Color color);
// Composites the colour `shader` gives for each pixel centre (its alpha is the coverage).
void Paint(Image& image, int x0, int y0, int x1, int y1,
           const std::function<Color(float x, float y)>& shader);
// Turns the hue of every coloured pixel by `degrees`, keeping its saturation, lightness and
// alpha; greys, white and black stay exactly as they are.
void RotateHue(Image& image, int degrees);

Image Disc(int size);
Image Ring(int size, float thicknessFraction);
Image RoundRect(int width, int height, float radius, Color fill, Color outline, float outlineWidth);
Image RegularPolygon(int size, int sides);
Image Star(int size, int points);

}  // namespace peekaro::shapeart
