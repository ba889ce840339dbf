#include "engine/render/ShapeArt.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace peekaro::shapeart {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Hex(uint32_t rgb) {
    return Color::FromRgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

void Blend(Rgba8& dst, Color c, float coverage) {
    float a = math::Clamp01(c.a * coverage);
    if (a <= 0) return;
    float da = dst.a / 255.0f;
    float outA = a + da * (1 - a);
    auto mix = [&](uint8_t d, float s) {
        float v = (s * a + (d / 255.0f) * da * (1 - a)) / outA;
        return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f);
    };
    dst = {mix(dst.r, c.r), mix(dst.g, c.g), mix(dst.b, c.b),
           static_cast<uint8_t>(outA * 255.0f + 0.5f)};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? math::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    return Vec2::Distance(p, a + ab * t);
}

bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Coverage of a shape given its signed distance (negative inside), one pixel of soft edge.
float Coverage(float signedDistance) {
    return math::Clamp01(0.5f - signedDistance);
}

}  // namespace

void Fill(Image& image, int x0, int y0, int x1, int y1, Color color,
          const std::function<float(float, float)>& coverage) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(image.width(), x1), y1 = std::min(image.height(), y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float c = coverage(x + 0.5f, y + 0.5f);
            if (c > 0) Blend(image.at(x, y), color, c);
        }
}

void Gradient(Image& image, Color top, Color bottom, bool horizontal) {
    const int n = horizontal ? image.width() : image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            float t = n > 1 ? static_cast<float>(horizontal ? x : y) / (n - 1) : 0;
            image.at(x, y) = Rgba8::From(Color::Lerp(top, bottom, t));
        }
}

void FillRect(Image& image, float x, float y, float w, float h, Color color) {
    Fill(image, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
         static_cast<int>(std::ceil(x + w)), static_cast<int>(std::ceil(y + h)), color,
         [=](float px, float py) {
             float cx = math::Clamp01(std::min(px + 0.5f - x, x + w - (px - 0.5f)));
             float cy = math::Clamp01(std::min(py + 0.5f - y, y + h - (py - 0.5f)));
             return cx * cy;
         });
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Color color) {
    Fill(image, static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1),
         static_cast<int>(cx + rx + 2), static_cast<int>(cy + ry + 2), color,
         [=](float px, float py) {
             float dx = (px - cx) / rx, dy = (py - cy) / ry;
             float r = std::sqrt(dx * dx + dy * dy);
             // distance in pixels, approximated along the smaller radius
             return Coverage((r - 1.0f) * std::min(rx, ry));
         });
}

void FillBelow(Image& image, const std::function<float(float)>& surface, Color top, Color bottom) {
    const float h = static_cast<float>(image.height());
    for (int x = 0; x < image.width(); ++x) {
        float s = surface(x + 0.5f);
        int y0 = std::max(0, static_cast<int>(std::floor(s)) - 1);
        for (int y = y0; y < image.height(); ++y) {
            float py = y + 0.5f;
            float c = math::Clamp01(py - s + 0.5f);
            float t = math::Clamp01((py - s) / std::max(1.0f, h - s));
            Blend(image.at(x, y), Color::Lerp(top, bottom, t), c);
        }
    }
}

void FillPolygon(Image& image, const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    Fill(image, static_cast<int>(minX) - 1, static_cast<int>(minY) - 1, static_cast<int>(maxX) + 2,
         static_cast<int>(maxY) + 2, color, [&](float x, float y) {
             Vec2 p{x, y};
             float d = 1e9f;
             for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                 d = std::min(d, SegmentDistance(p, points[j], points[i]));
             return Coverage(Inside(points, p) ? -d : d);
         });
}

Image Disc(int size) {
    Image img(size, size);
    float r = size / 2.0f;
    FillEllipse(img, r, r, r - 0.5f, r - 0.5f, Color::White());
    return img;
}

Image Ring(int size, float thicknessFraction) {
    Image img(size, size);
    float r = size / 2.0f - 0.5f, c = size / 2.0f;
    float inner = r * (1 - math::Clamp(thicknessFraction, 0.02f, 1.0f));
    Fill(img, 0, 0, size, size, Color::White(), [=](float x, float y) {
        float d = Vec2::Distance({x, y}, {c, c});
        return std::min(Coverage(d - r), Coverage(inner - d));
    });
    return img;
}

Image RoundRect(int width, int height, float radius, Color fill, Color outline,
                float outlineWidth) {
    Image img(width, height);
    radius = math::Clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float hw = width / 2.0f, hh = height / 2.0f;
    // Signed distance to a rounded rectangle centred in the image.
    auto sd = [=](float x, float y) {
        float qx = std::fabs(x - hw) - (hw - radius), qy = std::fabs(y - hh) - (hh - radius);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    Fill(img, 0, 0, width, height, outlineWidth > 0 ? outline : fill,
         [=](float x, float y) { return Coverage(sd(x, y) + 0.5f); });
    if (outlineWidth > 0)
        Fill(img, 0, 0, width, height, fill,
             [=](float x, float y) { return Coverage(sd(x, y) + 0.5f + outlineWidth); });
    return img;
}

Image RegularPolygon(int size, int sides) {
    Image img(size, size);
    std::vector<Vec2> pts;
    float r = size / 2.0f - 1, c = size / 2.0f;
    for (int i = 0; i < sides; ++i) {
        float a = -kPi / 2 + 2 * kPi * i / sides;
        pts.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    FillPolygon(img, pts, Color::White());
    return img;
}

Image Star(int size, int points) {
    Image img(size, size);
    std::vector<Vec2> pts;
    float r = size / 2.0f - 1, c = size / 2.0f;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi / 2 + kPi * i / points;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts.push_back({c + rr * std::cos(a), c + rr * std::sin(a)});
    }
    FillPolygon(img, pts, Color::White());
    return img;
}

namespace {

constexpr int kBgW = 360, kBgH = 720;

std::function<float(float)> Hills(float base, float amp1, float freq1, float phase1, float amp2,
                                  float freq2) {
    return [=](float x) {
        float t = x / kBgW * 2 * kPi;
        return base - amp1 * std::sin(t * freq1 + phase1) - amp2 * std::sin(t * freq2 + 1.3f);
    };
}

void Clouds(Image& img, std::mt19937& rng, int count, float yMax) {
    std::uniform_real_distribution<float> ux(0, kBgW), uy(20, yMax), us(18, 36);
    for (int i = 0; i < count; ++i) {
        float x = ux(rng), y = uy(rng), s = us(rng);
        Color white{1, 1, 1, 0.85f};
        FillEllipse(img, x, y, s * 1.6f, s * 0.6f, white);
        FillEllipse(img, x - s * 0.6f, y - s * 0.25f, s * 0.7f, s * 0.55f, white);
        FillEllipse(img, x + s * 0.5f, y - s * 0.35f, s * 0.8f, s * 0.65f, white);
    }
}

void Trees(Image& img, std::mt19937& rng, int count, float baseY, float height, Color leaf) {
    std::uniform_real_distribution<float> ux(-10, kBgW + 10), uh(0.7f, 1.3f), uy(-12, 12);
    for (int i = 0; i < count; ++i) {
        float x = ux(rng), h = height * uh(rng), y = baseY + uy(rng);
        FillRect(img, x - 3, y - h * 0.2f, 6, h * 0.25f, Hex(0x6b4a2b));
        FillPolygon(img,
                    {{x, y - h}, {x + h * 0.32f, y - h * 0.15f}, {x - h * 0.32f, y - h * 0.15f}},
                    leaf);
    }
}

void Path(Image& img, float topY, Color color) {
    // A winding path from the bottom edge up to `topY`, narrowing with distance.
    std::vector<Vec2> left, right;
    for (int i = 0; i <= 24; ++i) {
        float t = i / 24.0f;
        float y = kBgH - (kBgH - topY) * t;
        float cx = kBgW * (0.5f + 0.22f * std::sin(t * 5.0f));
        float w = 70 * (1 - t) + 8;
        left.push_back({cx - w / 2, y});
        right.push_back({cx + w / 2, y});
    }
    std::vector<Vec2> poly = left;
    poly.insert(poly.end(), right.rbegin(), right.rend());
    FillPolygon(img, poly, color);
}

}  // namespace

std::vector<std::string_view> BackgroundNames() {
    return {"meadow", "sea", "sky", "night", "sand", "snow", "forest", "town"};
}

Image Background(std::string_view name) {
    Image img(kBgW, kBgH);
    std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string_view>{}(name)&0xffffffffu));
    if (name == "meadow") {
        Gradient(img, Hex(0x7cc8f8), Hex(0xe4f6ff));
        Clouds(img, rng, 4, 180);
        FillBelow(img, Hills(250, 22, 1, 0.4f, 10, 3), Hex(0x9fdc7c), Hex(0x7cc65a));
        FillBelow(img, Hills(330, 18, 1.5f, 2.0f, 8, 4), Hex(0x74c150), Hex(0x4f9d3a));
        Path(img, 300, Hex(0xe8d49a));
        std::uniform_real_distribution<float> ux(0, kBgW), uy(360, kBgH);
        const uint32_t flowers[] = {0xffffff, 0xffd84a, 0xff7eb6, 0xb48cff};
        for (int i = 0; i < 90; ++i)
            FillEllipse(img, ux(rng), uy(rng), 2.2f, 2.2f, Hex(flowers[i % 4]));
    } else if (name == "sea") {
        Gradient(img, Hex(0x8fd6ff), Hex(0xdff4ff));
        Clouds(img, rng, 3, 140);
        FillBelow(
            img, [](float) { return 220.0f; }, Hex(0x3bb0e0), Hex(0x124f85));
        for (int row = 0; row < 14; ++row) {
            float y = 240 + row * 32.0f;
            FillBelow(
                img, [=](float x) { return y + 3 * std::sin(x / 14 + row); }, Color{1, 1, 1, 0.10f},
                Color{1, 1, 1, 0.0f});
        }
        FillBelow(img, Hills(650, 12, 1, 1.0f, 4, 5), Hex(0xf3dc9b), Hex(0xe2c079));
    } else if (name == "sky") {
        Gradient(img, Hex(0x3f9ee8), Hex(0xd4efff));
        Clouds(img, rng, 9, kBgH - 40);
    } else if (name == "night") {
        Gradient(img, Hex(0x070f2b), Hex(0x2b3f78));
        std::uniform_real_distribution<float> ux(0, kBgW), uy(0, kBgH * 0.7f), us(0.6f, 1.8f);
        for (int i = 0; i < 140; ++i)
            FillEllipse(img, ux(rng), uy(rng), us(rng), us(rng), Color{1, 1, 0.9f, 0.9f});
        FillEllipse(img, 270, 110, 34, 34, Hex(0xfff4c2));
        FillEllipse(img, 284, 100, 30, 30, Hex(0x0d1838));
        FillBelow(img, Hills(560, 26, 1, 0.2f, 10, 3), Hex(0x1c2c4a), Hex(0x0c1426));
    } else if (name == "sand") {
        Gradient(img, Hex(0x9ad4f5), Hex(0xfff1d0));
        FillEllipse(img, 80, 90, 28, 28, Hex(0xfff3a8));
        FillBelow(img, Hills(300, 30, 1, 1.2f, 10, 2.5f), Hex(0xf0d28f), Hex(0xe2b565));
        FillBelow(img, Hills(420, 26, 1.4f, 3.0f, 8, 3.5f), Hex(0xe7bd72), Hex(0xcf9a4e));
    } else if (name == "snow") {
        Gradient(img, Hex(0xa9d7f5), Hex(0xf4fbff));
        Trees(img, rng, 9, 300, 90, Hex(0x2f6b55));
        FillBelow(img, Hills(290, 20, 1, 0.6f, 8, 3), Hex(0xffffff), Hex(0xe3eefa));
        FillBelow(img, Hills(420, 16, 1.3f, 2.2f, 6, 4), Hex(0xf7fbff), Hex(0xd6e6f6));
        std::uniform_real_distribution<float> ux(0, kBgW), uy(0, kBgH);
        for (int i = 0; i < 120; ++i)
            FillEllipse(img, ux(rng), uy(rng), 1.6f, 1.6f, Color{1, 1, 1, 0.9f});
    } else if (name == "forest") {
        Gradient(img, Hex(0x9fd6c8), Hex(0x3c7a4c));
        Trees(img, rng, 14, 260, 120, Hex(0x2f7045));
        FillBelow(img, Hills(270, 10, 1, 0.3f, 5, 4), Hex(0x5f9e4a), Hex(0x3e7a34));
        Trees(img, rng, 10, 420, 150, Hex(0x24583a));
        Path(img, 300, Hex(0xb79a6a));
    } else if (name == "town") {
        Gradient(img, Hex(0x8ccaf2), Hex(0xf2e6d4));
        Clouds(img, rng, 3, 120);
        std::uniform_real_distribution<float> uw(40, 70), uh(120, 260);
        const uint32_t walls[] = {0xe8a87c, 0xd9c7a7, 0xc97b63, 0xa8b8c8, 0xf0d58c};
        float x = -10;
        for (int i = 0; x < kBgW; ++i) {
            float w = uw(rng), h = uh(rng), top = 480 - h;
            FillRect(img, x, top, w - 2, h, Hex(walls[i % 5]));
            FillPolygon(img, {{x - 4, top}, {x + w / 2 - 1, top - 26}, {x + w + 2, top}},
                        Hex(0x9c4a3a));
            for (float wy = top + 16; wy < 460; wy += 30)
                for (float wx = x + 8; wx < x + w - 16; wx += 18)
                    FillRect(img, wx, wy, 9, 13, Hex(0xfff2b0));
            x += w;
        }
        FillRect(img, 0, 480, kBgW, kBgH - 480, Hex(0x9aa3ab));
        FillRect(img, 0, 560, kBgW, 90, Hex(0x5d646b));
        for (float dx = 10; dx < kBgW; dx += 60) FillRect(img, dx, 602, 30, 5, Hex(0xf5f5f5));
    } else {
        return {};
    }
    return img;
}

}  // namespace peekaro::shapeart
