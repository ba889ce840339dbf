#pragma once
// Procedural pictures for backgrounds and interface art, drawn anti-aliased into Images.
// Internal to the render module (the sprite library turns them into sprites).

#include <functional>
#include <string_view>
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

Image Disc(int size);
Image Ring(int size, float thicknessFraction);
Image RoundRect(int width, int height, float radius, Color fill, Color outline, float outlineWidth);
Image RegularPolygon(int size, int sides);
Image Star(int size, int points);

// The named background presets; empty for an unknown name.
Image Background(std::string_view name);
std::vector<std::string_view> BackgroundNames();

}  // namespace peekaro::shapeart
