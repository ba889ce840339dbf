/*
 * Paints named scenery backgrounds into a fixed-size image. A lookup first tries a set of scenes
 * written out here, then a table that maps further names to drawing functions in the bg namespace,
 * and an unknown name yields a default-constructed Image. Scenes are built back to front, so a
 * later fill covers an earlier one and the order of calls is part of the picture. Random placement
 * comes from a generator seeded by the scene's name and passed through the helpers, so each draw
 * affects the ones after it.
 */
#include "game/art/Backgrounds.h"

#include <cmath>
#include <random>

#include "engine/render/ShapeArt.h"
#include "game/art/BackgroundKit.h"

namespace peekaro::shapeart {

namespace {

constexpr int kBgW = kBackgroundWidth, kBgH = kBackgroundHeight;
constexpr float kPi = bg::kPi;

Color Hex(uint32_t rgb) {
    return Color::FromRgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Returns a height curve made of two sine waves. Frequencies count full waves across the image
// width, and since y grows downwards, subtracting the waves makes positive values raise the
// ground. Hills(250, 22, 1, 0.4f, 10, 3) therefore stays between y 218 and 282. The lambda
// captures by value because it outlives this call.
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
        // Each cloud takes three draws in the order x, y, size. Changing that order or the count
        // shifts everything drawn later from the same generator.
        float x = ux(rng), y = uy(rng), s = us(rng);
        Color white{1, 1, 1, 0.85f};
        FillEllipse(img, x, y, s * 1.6f, s * 0.6f, white);
        FillEllipse(img, x - s * 0.6f, y - s * 0.25f, s * 0.7f, s * 0.55f, white);
        FillEllipse(img, x + s * 0.5f, y - s * 0.35f, s * 0.8f, s * 0.65f, white);
    }
}

void Trees(Image& img, std::mt19937& rng, int count, float baseY, float height, Color leaf) {
    // The x range runs 10 past both edges so that trees can be cut off by the border instead of
    // all standing fully inside it.
    std::uniform_real_distribution<float> ux(-10, kBgW + 10), uh(0.7f, 1.3f), uy(-12, 12);
    for (int i = 0; i < count; ++i) {
        float x = ux(rng), h = height * uh(rng), y = baseY + uy(rng);
        // With h = 100 the trunk spans y - 20 to y + 5 and the crown's base sits at y - 15.
        // Painting the crown second hides the overlap, so no gap shows between them.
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
        // The width falls linearly from 78 at the bottom edge (t = 0) to 8 at topY (t = 1).
        float w = 70 * (1 - t) + 8;
        left.push_back({cx - w / 2, y});
        right.push_back({cx + w / 2, y});
    }
    std::vector<Vec2> poly = left;
    // The right side is appended in reverse so the outline goes up the left and back down the
    // right. In forward order the polygon would cross itself.
    poly.insert(poly.end(), right.rbegin(), right.rend());
    FillPolygon(img, poly, color);
}

// The first eight backgrounds, kept pixel for pixel as shipped (their generator and
// distributions included).
bool DrawClassic(Image& img, std::string_view name) {
    // The name is the seed, so renaming a scene changes its picture. Adding, removing or
    // reordering a random draw also moves whatever that scene draws afterwards.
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
        // Fourteen faint white layers start 32 apart, from y 240 to 656, each fading to zero
        // alpha. Adding row to the phase keeps the crests from lining up vertically.
        for (int row = 0; row < 14; ++row) {
            float y = 240 + row * 32.0f;
            FillBelow(
                img, [=](float x) { return y + 3 * std::sin(x / 14 + row); }, Color{1, 1, 1, 0.10f},
                Color{1, 1, 1, 0.0f});
        }
        // Painted after the waves so that the sand covers them along the bottom.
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
        // A dark disc offset from the moon covers most of it and leaves a crescent.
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
        // Drawn after the trees so the snow line hides the feet of those standing below it.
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
        // Houses are laid side by side until the width is filled, starting at -10 so the first is
        // cut by the left edge. The last may run past the right edge.
        for (int i = 0; x < kBgW; ++i) {
            float w = uw(rng), h = uh(rng), top = 480 - h;
            FillRect(img, x, top, w - 2, h, Hex(walls[i % 5]));
            FillPolygon(img, {{x - 4, top}, {x + w / 2 - 1, top - 26}, {x + w + 2, top}},
                        Hex(0x9c4a3a));
            // The limits keep windows inside the wall and above the ground at 480. A 40 wide house
            // gets one column (x + 8), a 70 wide one gets three (x + 8, 26 and 44).
            for (float wy = top + 16; wy < 460; wy += 30)
                for (float wx = x + 8; wx < x + w - 16; wx += 18)
                    FillRect(img, wx, wy, 9, 13, Hex(0xfff2b0));
            x += w;
        }
        FillRect(img, 0, 480, kBgW, kBgH - 480, Hex(0x9aa3ab));
        FillRect(img, 0, 560, kBgW, 90, Hex(0x5d646b));
        for (float dx = 10; dx < kBgW; dx += 60) FillRect(img, dx, 602, 30, 5, Hex(0xf5f5f5));
    } else {
        // Nothing has been painted at this point, so the caller can hand the same image to a
        // theme.
        return false;
    }
    return true;
}

struct Theme {
    std::string_view name;
    void (*draw)(Image&, bg::Rng&);
};

// A new row is enough to make a theme both listed and drawable. Its name must differ from those
// DrawClassic handles, since that is tried first and would hide it.
constexpr Theme kThemes[] = {
    {"harbour", bg::DrawHarbour}, {"beach", bg::DrawBeach},   {"fair", bg::DrawFair},
    {"market", bg::DrawMarket},   {"city", bg::DrawCity},     {"farm", bg::DrawFarm},
    {"orchard", bg::DrawOrchard}, {"garden", bg::DrawGarden}, {"cave", bg::DrawCave},
    {"room", bg::DrawRoom},
};

}  // namespace

std::vector<std::string_view> BackgroundNames() {
    // These names repeat the branches of DrawClassic by hand, so the two must change together. The
    // views refer to string literals and stay valid after the return.
    std::vector<std::string_view> names = {"meadow", "sea",  "sky",    "night",
                                           "sand",   "snow", "forest", "town"};
    for (const Theme& t : kThemes) names.push_back(t.name);
    return names;
}

Image Background(std::string_view name) {
    Image img(kBgW, kBgH);
    if (DrawClassic(img, name)) return img;
    for (const Theme& t : kThemes)
        if (t.name == name) {
            bg::Rng rng(name);
            t.draw(img, rng);
            return img;
        }
    return {};
}

}  // namespace peekaro::shapeart
