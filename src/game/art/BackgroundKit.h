#pragma once
// Shared pieces of the procedural backgrounds: a seeded generator whose output is fixed by
// its own arithmetic (so a background is the same picture with any standard library), colour
// helpers, and the recurring elements of a scene (sky, clouds, hills, perspective floors).

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/ShapeArt.h"
#include "game/art/Backgrounds.h"

namespace peekaro::shapeart::bg {

constexpr float kW = kBackgroundWidth, kH = kBackgroundHeight;
constexpr float kPi = 3.14159265358979f;

Color Hex(uint32_t rgb, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);

// xorshift32 seeded from the FNV-1a hash of a name.
class Rng {
  public:
    explicit Rng(std::string_view seed);
    uint32_t NextBits();
    float Next();  // 0 <= v < 1
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Below(int n) { return static_cast<int>(NextBits() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};

// A fixed pseudo-random 0..1 for a grid cell, for per-tile colour variation.
float CellNoise(int a, int b, uint32_t salt = 0);

// Fraction of the pixel footprint [u - du/2, u + du/2] lying inside the stripes [k, k + duty)
// of a unit-period square wave: stripes anti-aliased at any scale.
float StripeCover(float u, float du, float duty);

// The surface y(x) of rolling hills around `base`.
std::function<float(float)> Hills(float base, float amp1, float freq1, float phase1, float amp2,
                                  float freq2);
std::function<float(float)> Level(float y);

// Three-stop vertical gradient over the whole image, the middle stop at row `midY`.
void Sky(Image& img, Color top, Color mid, Color bottom, float midY);
void Clouds(Image& img, Rng& rng, int count, float yMin, float yMax, Color color, float scale = 1);
void Sun(Image& img, float x, float y, float radius, Color color);
// A smooth closed blob (a wobbly ellipse), for bushes, rocks and beds.
std::vector<Vec2> Blob(float cx, float cy, float rx, float ry, float wobble, Rng& rng,
                       int points = 24);

// Floor seen in perspective towards the vanishing point (vx, vy): `u` is constant along lines
// through the point (columns), `depth` grows with distance (rows of equal steps in depth), and
// the other two fields are pixels per unit of each, for anti-aliasing and rounded corners.
struct FloorPoint {
    float u, depth, pixelsPerU, pixelsPerDepth;
};
FloorPoint Floor(float x, float y, float vx, float vy, float depthScale);

// Signed distance (pixels, negative inside) to a rounded box of half-size (hx, hy) around the
// origin.
float RoundedBox(float px, float py, float hx, float hy, float radius);

void DrawHarbour(Image& img, Rng& rng);
void DrawBeach(Image& img, Rng& rng);
void DrawFair(Image& img, Rng& rng);
void DrawMarket(Image& img, Rng& rng);
void DrawCity(Image& img, Rng& rng);
void DrawFarm(Image& img, Rng& rng);
void DrawOrchard(Image& img, Rng& rng);
void DrawGarden(Image& img, Rng& rng);
void DrawCave(Image& img, Rng& rng);
void DrawRoom(Image& img, Rng& rng);

}  // namespace peekaro::shapeart::bg
