/*
 * Supplies the arithmetic and painting helpers that the scene painters combine. Floor turns a
 * pixel into perspective coordinates together with their scale in pixels, and StripeCover uses
 * such a scale to draw smooth lines at any distance. Rng carries state, so the number and order of
 * its draws decide whatever is drawn afterwards, while CellNoise depends only on its arguments and
 * suits per-pixel code.
 */
#include "game/art/BackgroundKit.h"

#include <algorithm>
#include <cmath>

namespace peekaro::shapeart::bg {

Color Hex(uint32_t rgb, float alpha) {
    Color c = Color::FromRgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    c.a = alpha;
    return c;
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, math::Clamp01(t));
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Rng::Rng(std::string_view seed) {
    uint32_t h = 2166136261u;
    for (char c : seed) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // Xorshift maps zero to zero for ever, so a zero hash is replaced by a nonzero constant.
    state_ = h != 0 ? h : 0x9e3779b9u;
}

uint32_t Rng::NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Next() {
    // Keeping 24 bits lets the float hold the value exactly: the largest result is
    // 16777215/16777216, which never rounds up to 1.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

float CellNoise(int a, int b, uint32_t salt) {
    uint32_t h = salt * 0x27d4eb2fu ^ static_cast<uint32_t>(a) * 0x9e3779b1u ^
                 static_cast<uint32_t>(b) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float StripeCover(float u, float du, float duty) {
    du = std::max(du, 1e-4f);
    // Length of stripe between 0 and v: whole periods add duty each, the last one at most duty.
    // For u 0.5, du 0.2 and duty 0.5 the cover is (0.5 - 0.4) / 0.2 = 0.5.
    auto integral = [duty](float v) {
        float f = std::floor(v);
        return f * duty + std::min(v - f, duty);
    };
    return math::Clamp01((integral(u + du / 2) - integral(u - du / 2)) / du);
}

std::function<float(float)> Hills(float base, float amp1, float freq1, float phase1, float amp2,
                                  float freq2) {
    return [=](float x) {
        float t = x / kW * 2 * kPi;
        return base - amp1 * std::sin(t * freq1 + phase1) - amp2 * std::sin(t * freq2 + 1.3f);
    };
}

std::function<float(float)> Level(float y) {
    return [y](float) { return y; };
}

void Sky(Image& img, Color top, Color mid, Color bottom, float midY) {
    for (int y = 0; y < img.height(); ++y) {
        float py = y + 0.5f;
        Color c = py < midY ? Mix(top, mid, py / midY)
                            : Mix(mid, bottom, (py - midY) / std::max(1.0f, kH - midY));
        Rgba8 row = Rgba8::From(c);
        for (int x = 0; x < img.width(); ++x) img.at(x, y) = row;
    }
}

void Clouds(Image& img, Rng& rng, int count, float yMin, float yMax, Color color, float scale) {
    for (int i = 0; i < count; ++i) {
        // Separate declarators are evaluated left to right, which fixes the order of the three
        // draws.
        float x = rng.Range(0, kW), y = rng.Range(yMin, yMax), s = rng.Range(14, 28) * scale;
        FillEllipse(img, x, y, s * 1.7f, s * 0.55f, color);
        FillEllipse(img, x - s * 0.6f, y - s * 0.2f, s * 0.75f, s * 0.55f, color);
        FillEllipse(img, x + s * 0.45f, y - s * 0.35f, s * 0.85f, s * 0.7f, color);
    }
}

void Sun(Image& img, float x, float y, float radius, Color color) {
    FillGlow(img, x, y, radius * 3.2f, radius * 3.2f, WithAlpha(color, 0.35f));
    FillEllipse(img, x, y, radius, radius, color);
}

std::vector<Vec2> Blob(float cx, float cy, float rx, float ry, float wobble, Rng& rng, int points) {
    const float p1 = rng.Range(0, 2 * kPi), p2 = rng.Range(0, 2 * kPi);
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        float a = 2 * kPi * i / points;
        float r = 1 + wobble * (0.6f * std::sin(3 * a + p1) + 0.4f * std::sin(5 * a + p2));
        out.push_back({cx + rx * r * std::cos(a), cy + ry * r * std::sin(a)});
    }
    return out;
}

FloorPoint Floor(float x, float y, float vx, float vy, float depthScale) {
    // Held at half a pixel or more, so rows at or above the vanishing point cannot divide by zero
    // or flip the sign.
    const float t = std::max(y - vy, 0.5f);
    // Depth is depthScale / t, which changes by depthScale / t² per row; pixelsPerDepth is the
    // inverse. With depthScale 900 and t 30, depth is 30 and one unit covers 1 pixel.
    return {(x - vx) / t, depthScale / t, t, t * t / depthScale};
}

float RoundedBox(float px, float py, float hx, float hy, float radius) {
    // Capped at the half-sizes, or the straight part of the box would get a negative length.
    radius = std::min({radius, hx, hy});
    float qx = std::fabs(px) - (hx - radius), qy = std::fabs(py) - (hy - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace peekaro::shapeart::bg
