/*
 * Paints soft-edged shapes into images on the CPU. Most shapes give Fill a function that says how
 * much of a pixel is covered, usually a signed distance passed through Coverage, and Blend mixes
 * the colour in by that share. FillPolygon and FillBelow run their own loops but end in Blend too,
 * while Gradient and RotateHue write pixels directly. Coordinates are image pixels with y
 * downwards, sampled at pixel centres, hence the + 0.5 throughout. The functions that return an
 * Image start from a new one and draw with these fills.
 */
#include "engine/render/ShapeArt.h"

#include <algorithm>
#include <cmath>

namespace peekaro::shapeart {

namespace {

constexpr float kPi = 3.14159265358979f;

// Source-over with straight alpha: colours are weighted by alpha and divided by the resulting
// alpha. White at coverage 0.5 on an empty pixel gives outA = 0.5 and colour 0.5 / 0.5 = 1, so it
// stays white with alpha 128 instead of turning grey.
void Blend(Rgba8& dst, Color c, float coverage) {
    float a = math::Clamp01(c.a * coverage);
    // Also keeps outA above zero for the division below.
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

// Projects p onto the line and clamps to the ends. For a = (0,0), b = (10,0), p = (13,4), t is
// 1.3, clamped to 1, and the distance is 5. A segment without length counts as a point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? math::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    return Vec2::Distance(p, a + ab * t);
}

// Even-odd rule: each edge crossed to the right of p flips the result, so doubly enclosed areas
// count as outside. Comparing with > on both ends counts a shared corner once and skips horizontal
// edges, which would divide by zero.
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
    // Distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return math::Clamp01(0.5f - signedDistance);
}

}  // namespace

// x1 and y1 are exclusive, and the box may reach outside the image. It must include the soft edge,
// since pixels beyond it are never asked for.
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

// Overwrites the pixels, alpha included. Dividing by n - 1 makes the last row or column exactly
// `bottom`; an image one pixel long gets `top`.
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
             // Share of the pixel inside the rect along each axis, for a rect at least a pixel
             // wide: with x = 2.25, pixel 2 spans 2 to 3 and gets 0.75.
             float cx = math::Clamp01(std::min(px + 0.5f - x, x + w - (px - 0.5f)));
             float cy = math::Clamp01(std::min(py + 0.5f - y, y + h - (py - 0.5f)));
             return cx * cy;
         });
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Color color) {
    Fill(image, static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1),
         static_cast<int>(cx + rx + 2), static_cast<int>(cy + ry + 2), color,
         [=](float px, float py) {
             // r is 1 on the outline, so both radii must be non-zero. With rx = 20 and ry = 10, a
             // point one pixel out on the long axis has r = 1.05 and counts as 0.5 away, so the
             // edge is softer there.
             float dx = (px - cx) / rx, dy = (py - cy) / ry;
             float r = std::sqrt(dx * dx + dy * dy);
             // distance in pixels, approximated along the smaller radius
             return Coverage((r - 1.0f) * std::min(rx, ry));
         });
}

// Fills each column from the surface height down to the image's last row. The colour runs from
// `top` at the surface to `bottom` at the image's lower edge, so the blend is steeper where the
// surface lies lower.
void FillBelow(Image& image, const std::function<float(float)>& surface, Color top, Color bottom) {
    const float h = static_cast<float>(image.height());
    for (int x = 0; x < image.width(); ++x) {
        float s = surface(x + 0.5f);
        int y0 = std::max(0, static_cast<int>(std::floor(s)) - 1);
        for (int y = y0; y < image.height(); ++y) {
            float py = y + 0.5f;
            // A surface at 10.25 covers 0.75 of pixel 10, whose centre is 10.5.
            float c = math::Clamp01(py - s + 0.5f);
            // The lower limit of 1 avoids dividing by zero where the surface touches or passes the
            // bottom.
            float t = math::Clamp01((py - s) / std::max(1.0f, h - s));
            Blend(image.at(x, y), Color::Lerp(top, bottom, t), c);
        }
    }
}

// Answers for one point what FillPolygon works out row by row; a change to the arithmetic has to
// be made in both.
float PolygonCoverage(const std::vector<Vec2>& points, Vec2 p) {
    if (points.size() < 3) return 0;
    // Only edges within a pixel can soften the edge; farther ones leave coverage at 0 or 1.
    float d = 1e9f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i];
        if (p.x < std::min(a.x, b.x) - 1 || p.x > std::max(a.x, b.x) + 1 ||
            p.y < std::min(a.y, b.y) - 1 || p.y > std::max(a.y, b.y) + 1)
            continue;
        d = std::min(d, SegmentDistance(p, a, b));
    }
    // Inside turns the distance negative: a point 0.2 from the edge gets 0.7 inside and 0.3
    // outside.
    return Coverage(Inside(points, p) ? -d : d);
}

void FillPolygon(Image& image, const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The cast drops the fraction, so the margins of 1 and 2 make room for the soft edge on either
    // side.
    const int x0 = std::max(0, static_cast<int>(minX) - 1);
    const int x1 = std::min(image.width(), static_cast<int>(maxX) + 2);
    const int y0 = std::max(0, static_cast<int>(minY) - 1);
    const int y1 = std::min(image.height(), static_cast<int>(maxY) + 2);
    // Row by row: the edge crossings of the row decide inside, and only the edges within a
    // pixel of the row can soften it. Same arithmetic as PolygonCoverage, pixel for pixel.
    std::vector<float> crossings;
    std::vector<std::pair<Vec2, Vec2>> near;
    const size_t n = points.size();
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        crossings.clear();
        near.clear();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[j], b = points[i];
            // Same test as in Inside. Its ends lie on different sides of the row, so a.y - b.y is
            // never zero here.
            if ((b.y > py) != (a.y > py))
                crossings.push_back((a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x);
            if (py >= std::min(a.y, b.y) - 1 && py <= std::max(a.y, b.y) + 1)
                near.emplace_back(a, b);
        }
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, py};
            bool inside = false;
            // An odd number of crossings to the right means inside: with crossings at 2 and 8, x =
            // 5 has one and x = 1 has two. Only the parity counts, so they need no sorting.
            for (float c : crossings)
                if (p.x < c) inside = !inside;
            float d = 1e9f;
            for (const auto& [a, b] : near) {
                // Together with the row test above, this is the same one-pixel box test as in
                // PolygonCoverage.
                if (p.x < std::min(a.x, b.x) - 1 || p.x > std::max(a.x, b.x) + 1) continue;
                d = std::min(d, SegmentDistance(p, a, b));
            }
            float c = Coverage(inside ? -d : d);
            if (c > 0) Blend(image.at(x, y), color, c);
        }
    }
}

// Everything within half the width of the segment, which gives round ends; with a equal to b it
// draws a dot of that diameter.
void FillLine(Image& image, Vec2 a, Vec2 b, float width, Color color) {
    const float r = width / 2;
    Fill(image, static_cast<int>(std::floor(std::min(a.x, b.x) - r)) - 1,
         static_cast<int>(std::floor(std::min(a.y, b.y) - r)) - 1,
         static_cast<int>(std::ceil(std::max(a.x, b.x) + r)) + 2,
         static_cast<int>(std::ceil(std::max(a.y, b.y) + r)) + 2, color, [=](float x, float y) {
             return Coverage(SegmentDistance({x, y}, a, b) - r);
         });
}

// Coverage falls with the square of the distance: 1 at the centre, 0.25 halfway out, 0 at the
// radius. Both radii must be non-zero.
void FillGlow(Image& image, float cx, float cy, float rx, float ry, Color color) {
    Fill(image, static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1,
         static_cast<int>(cx + rx) + 2, static_cast<int>(cy + ry) + 2, color,
         [=](float x, float y) {
             float dx = (x - cx) / rx, dy = (y - cy) / ry;
             float falloff = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
             return falloff * falloff;
         });
}

// Like Fill, but the shader picks a colour for each pixel and its alpha takes the place of
// coverage.
void Paint(Image& image, int x0, int y0, int x1, int y1,
           const std::function<Color(float x, float y)>& shader) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(image.width(), x1), y1 = std::min(image.height(), y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = shader(x + 0.5f, y + 0.5f);
            if (c.a > 0) Blend(image.at(x, y), c, 1);
        }
}

namespace {

// Hue, saturation and lightness, all 0..1.
struct Hsl {
    float h, s, l;
};

Hsl ToHsl(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float l = (hi + lo) / 2, chroma = hi - lo;
    // Greys leave here, before the divisions by chroma and by the term for s, which is zero for
    // black and white.
    if (chroma <= 0) return {0, 0, l};
    const float s = chroma / (1 - std::fabs(2 * l - 1));
    float h;
    // Each branch measures from the strongest channel: red 0, green 2, blue 4 in sixths of a turn.
    // The + 6 with fmod keeps reds that lean to blue positive, so -0.5 becomes 5.5. Pure green
    // gives 2 / 6.
    if (hi == r)
        h = std::fmod((g - b) / chroma + 6, 6.0f);
    else if (hi == g)
        h = (b - r) / chroma + 2;
    else
        h = (r - g) / chroma + 4;
    return {h / 6, s, l};
}

// Reverses ToHsl. The sector of the hue decides which channel gets chroma, which gets the
// in-between x and which stays 0; m then lifts all three to the lightness. Hue 1/3 gives h6 = 2
// and x = 0, so pure green comes back.
void FromHsl(Hsl c, float& r, float& g, float& b) {
    const float chroma = (1 - std::fabs(2 * c.l - 1)) * c.s;
    const float h6 = c.h * 6;
    const float x = chroma * (1 - std::fabs(std::fmod(h6, 2.0f) - 1));
    const float m = c.l - chroma / 2;
    float rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(h6) % 6) {
        case 0:
            rr = chroma, gg = x;
            break;
        case 1:
            rr = x, gg = chroma;
            break;
        case 2:
            gg = chroma, bb = x;
            break;
        case 3:
            gg = x, bb = chroma;
            break;
        case 4:
            rr = x, bb = chroma;
            break;
        default:
            rr = chroma, bb = x;
            break;
    }
    r = rr + m, g = gg + m, b = bb + m;
}

}  // namespace

void RotateHue(Image& image, int degrees) {
    degrees %= 360;
    // The remainder keeps the sign in C++, so -90 turns into 270 here.
    if (degrees < 0) degrees += 360;
    if (degrees == 0) return;
    const float turn = degrees / 360.0f;
    auto q = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Rgba8& p = image.at(x, y);
            if (p.r == p.g && p.g == p.b) continue;  // greys have no hue to turn
            Hsl c = ToHsl(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f);
            c.h = std::fmod(c.h + turn, 1.0f);
            float r, g, b;
            FromHsl(c, r, g, b);
            p = {q(r), q(g), q(b), p.a};
        }
}

Image Disc(int size) {
    Image img(size, size);
    float r = size / 2.0f;
    // Half a pixel short of the border, so that the soft edge ends inside the image.
    FillEllipse(img, r, r, r - 0.5f, r - 0.5f, Color::White());
    return img;
}

Image Ring(int size, float thicknessFraction) {
    Image img(size, size);
    float r = size / 2.0f - 0.5f, c = size / 2.0f;
    float inner = r * (1 - math::Clamp(thicknessFraction, 0.02f, 1.0f));
    Fill(img, 0, 0, size, size, Color::White(), [=](float x, float y) {
        float d = Vec2::Distance({x, y}, {c, c});
        // The smaller coverage keeps what lies both within the outer circle and beyond the inner
        // one.
        return std::min(Coverage(d - r), Coverage(inner - d));
    });
    return img;
}

Image RoundRect(int width, int height, float radius, Color fill, Color outline,
                float outlineWidth) {
    Image img(width, height);
    // At the limit of half the shorter side the ends become half circles, and a square becomes a
    // disc.
    radius = math::Clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float hw = width / 2.0f, hh = height / 2.0f;
    // Signed distance to a rounded rectangle centred in the image.
    auto sd = [=](float x, float y) {
        // q is measured from a box shrunk by the radius: the first term handles corners, the
        // second the inside. At the centre of 100 x 40 with radius 10, q is (-40, -10) and the
        // result -10 - 10 = -20, the distance to the nearest side.
        float qx = std::fabs(x - hw) - (hw - radius), qy = std::fabs(y - hh) - (hh - radius);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    // The outline is the whole shape in its own colour, and the fill goes on top, smaller by
    // outlineWidth. The order matters, and a see-through fill lets the outline colour show. The +
    // 0.5 keeps the soft edge inside the image.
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
        // Starting at -90 degrees puts the first corner at the top, as y runs downwards. Fewer
        // than 3 sides leave the image as created, because FillPolygon draws nothing.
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
        // Tips and notches alternate: 5 points make 10 corners 36 degrees apart, the odd ones at
        // 0.45 of the radius.
        float a = -kPi / 2 + kPi * i / points;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts.push_back({c + rr * std::cos(a), c + rr * std::sin(a)});
    }
    FillPolygon(img, pts, Color::White());
    return img;
}

}  // namespace peekaro::shapeart
