// The dimming overlay's geometry around mask holes.

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/MaskGeometry.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Sprites.h"

namespace peekaro::testing {
namespace {

// Checks how mask holes are cut out of what is drawn, first as plain geometry and then through a
// running scene. Square and Circle build hole polygons for RectMinusHoles, and the resulting
// triangles are judged by their total area and by sample points. The MaskedOverlay tests place
// renderers and masks in a scene, step the engine and read the triangles that the recording device
// kept. The last test checks the outline polygons that MaskOutline derives from sprites.
constexpr float kPi = 3.14159265358979f;

// The corners run counter-clockwise with y pointing up, the order InsideConvex relies on.
std::vector<Vec2> Square(Vec2 c, float half) {
    return {{c.x - half, c.y - half},
            {c.x + half, c.y - half},
            {c.x + half, c.y + half},
            {c.x - half, c.y + half}};
}

// The polygon lies inside the true circle, so its area is a little smaller. For radius 2 and 48
// corners it is about 12.53 against 12.57, a gap wider than the 0.02 tolerance below, which is why
// the cases use PolygonArea and not pi times r squared.
std::vector<Vec2> Circle(Vec2 c, float r, int n = 48) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.push_back({c.x + r * std::cos(2 * kPi * i / n), c.y + r * std::sin(2 * kPi * i / n)});
    return out;
}

float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    // Sums the cross product of each corner with the next, the modulo closing the polygon. A
    // square of half size 1 gives 4 * 2 = 8, halved to 4. The absolute value makes the winding
    // irrelevant, and an empty polygon has area 0.
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) / 2;
}

// Strictly inside a counter-clockwise convex polygon, by at least `margin`.
bool InsideConvex(const std::vector<Vec2>& poly, Vec2 p, float margin) {
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Dividing by the edge length turns the cross product into the distance from the edge,
        // positive on the left. A clockwise polygon would reject its own inside, and two equal
        // neighbouring corners would divide by zero. Points within the margin count as outside,
        // because overlay triangles may touch a hole's border.
        if (cross / Vec2::Distance(a, b) <= margin) return false;
    }
    return true;
}

// Samples each triangle: no sample may fall inside a hole, and every triangle lies in the rect.
void ExpectNoCoverInside(const MaskTriangles& t, const Rect& rect,
                         const std::vector<std::vector<Vec2>>& holes) {
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        Vec2 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]],
             c = t.vertices[t.indices[i + 2]];
        // The two weights run along the edges from a. They add up to at most 0.6 + 0.33 = 0.93,
        // below 1, so each sample stays within its triangle.
        for (float u : {0.2f, 0.33f, 0.6f})
            for (float v : {0.2f, 0.33f}) {
                if (u + v > 0.95f) continue;
                Vec2 p = a + (b - a) * u + (c - a) * v;
                EXPECT_TRUE(rect.Contains(p)) << p.x << "," << p.y;
                for (const auto& h : holes)
                    EXPECT_FALSE(InsideConvex(h, p, 1e-3f))
                        << "overlay covers the hole at " << p.x << "," << p.y;
            }
    }
}

struct HoleCase {
    const char* name;
    std::vector<std::vector<Vec2>> holes;
    float expectedHoleArea;  // part of the rect the holes leave open
};

class RectMinusHolesCases : public ::testing::TestWithParam<HoleCase> {};

TEST_P(RectMinusHolesCases, CoversExactlyTheRectOutsideTheHoles) {
    const Rect rect{-5, -5, 10, 10};
    const HoleCase& c = GetParam();
    MaskTriangles t = RectMinusHoles(rect, c.holes);
    // The area and the samples complement each other. A gap or a doubly covered patch changes the
    // area, while the samples catch triangles of the right total size in the wrong place. For the
    // overlapping squares the expected area is 100 - 7 = 93.
    EXPECT_NEAR(t.Area(), 100 - c.expectedHoleArea, 0.02f) << c.name;
    EXPECT_EQ(t.indices.size() % 3, 0u);
    ExpectNoCoverInside(t, rect, c.holes);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, RectMinusHolesCases,
    ::testing::Values(HoleCase{"none", {}, 0}, HoleCase{"square", {Square({1, 1}, 1)}, 4},
                      HoleCase{"circle", {Circle({0, 0}, 2)}, PolygonArea(Circle({0, 0}, 2))},
                      // Two squares overlapping in a 1 x 1 area: 4 + 4 - 1.
                      HoleCase{"overlapping", {Square({0, 0}, 1), Square({1, 1}, 1)}, 7},
                      // A hole half outside the rect only opens its inside half.
                      HoleCase{"across the edge", {Square({5, 0}, 1)}, 2},
                      HoleCase{"outside", {Square({20, 20}, 1)}, 0},
                      HoleCase{"covers all", {Square({0, 0}, 50)}, 100},
                      HoleCase{"circle and square apart",
                               {Circle({-2.5f, -2.5f}, 1), Square({2.5f, 2.5f}, 1)},
                               PolygonArea(Circle({0, 0}, 1)) + 4}),
    [](const auto& info) {
        // Gtest accepts only letters, digits and underscores in a parameter name, so "across the
        // edge" becomes "across_the_edge". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ClipConvex, KeepsTheOverlapOfTwoSquares) {
    auto overlap = ClipConvex(Square({0, 0}, 1), Square({1, 1}, 1));
    EXPECT_NEAR(PolygonArea(overlap), 1, 1e-5);
    EXPECT_TRUE(ClipConvex(Square({0, 0}, 1), Square({5, 5}, 1)).empty());
}

class MaskedOverlay : public RenderTest {
  protected:
    void SetUp() override {
        // Half the height is 5 units, so 10 units fill 960 pixels and one unit is 96 pixels. The
        // pixel positions in the tests below rest on this scale and on the screen centre at (270,
        // 480).
        AddCamera(5);
        rs().SetDevice(&device);
    }
};

TEST_F(MaskedOverlay, TheOverlayIsDrawnAroundACircleMaskThatFollowsItsObject) {
    SpriteRenderer* overlay = AddSprite("overlay", Sprites::Get("shape:rect"));
    overlay->transform()->SetLocalScale({20, 20, 1});
    overlay->color = {0, 0, 0, 0.8f};
    overlay->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    SceneObject* ring = scene->CreateObject("ring");
    ring->transform()->SetPosition({1, 1, 0});
    ring->transform()->SetLocalScale({2, 2, 1});
    ring->AddComponent<SpriteMask>()->sprite = Sprites::Get("shape:circle");

    engine.Step(1 / 60.0f);
    ASSERT_EQ(device.calls.size(), 1u);
    // Pixel centre of the hole: world (1, 1) -> (270 + 96, 480 - 96).
    auto covers = [&](float px, float py) {
        // The call list is read each time the lambda runs, so the same lambda examines the newest
        // frame after every Step.
        const auto& call = device.calls[0];
        for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
            const auto& a = call.vertices[call.indices[i]];
            const auto& b = call.vertices[call.indices[i + 1]];
            const auto& c = call.vertices[call.indices[i + 2]];
            auto side = [](const DeviceVertex& p, const DeviceVertex& q, float x, float y) {
                return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
            };
            float d1 = side(a, b, px, py), d2 = side(b, c, px, py), d3 = side(c, a, px, py);
            // A point is covered unless it lies left of one edge and right of another. Accepting
            // either uniform sign makes the triangle's winding irrelevant, and a point exactly on
            // an edge counts as covered.
            bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    };
    EXPECT_FALSE(covers(366, 384));
    EXPECT_FALSE(covers(366 + 80, 384));  // inside the 96 px radius
    EXPECT_TRUE(covers(366 + 110, 384));  // outside it
    EXPECT_TRUE(covers(50, 900));
    // shape:rect is solid white: drawn as plain colour, without a texture.
    EXPECT_EQ(device.calls[0].texture, nullptr);
    // Every vertex carries the overlay's colour.
    for (const auto& v : device.calls[0].vertices) EXPECT_EQ(v.color.a, 204);

    // Moving the mask must close the old hole and open one at the new place: (-1, -3) maps to
    // pixel (270 - 96, 480 + 288), that is (174, 768).
    ring->transform()->SetPosition({-1, -3, 0});
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(covers(366, 384));
    EXPECT_FALSE(covers(270 - 96, 480 + 3 * 96));

    ring->SetActive(false);
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(covers(270 - 96, 480 + 3 * 96));
    EXPECT_EQ(device.calls[0].indices.size(), 6u);  // no holes: one quad
}

TEST_F(MaskedOverlay, VisibleInsideMaskShowsOnlyTheMaskedPart) {
    SpriteRenderer* r = AddSprite("inside", Sprites::Get("shape:rect"));
    r->transform()->SetLocalScale({4, 4, 1});
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Stepping before a mask exists pins down the empty case: a renderer that shows only inside
    // masks must issue no draw call at all.
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(device.calls.empty());  // no mask: nothing shows

    SceneObject* m = scene->CreateObject("mask");
    m->transform()->SetPosition({2, 0, 0});
    m->transform()->SetLocalScale({2, 2, 1});
    m->AddComponent<SpriteMask>()->sprite = Sprites::Get("shape:rect");
    engine.Step(1 / 60.0f);
    ASSERT_EQ(device.calls.size(), 1u);
    // The visible part is world x 1..2, y -1..1: 96 x 192 pixels.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : device.calls[0].vertices)
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    EXPECT_NEAR(minX, 270 + 96, 1e-2);
    EXPECT_NEAR(maxX, 270 + 192, 1e-2);
}

TEST(MaskOutline, ShapesFollowTheSprite) {
    Sprite circle = Sprites::Get("shape:circle");
    auto c = MaskOutline(circle);
    EXPECT_GE(c.size(), 32u);
    // The outline is centred on the origin in the sprite's unit square, so a circle's corners all
    // lie 0.5 from it.
    for (Vec2 p : c) EXPECT_NEAR(p.Length(), 0.5f, 1e-4);
    // An emoji has no shape of its own to follow, so its outline is a plain four-cornered polygon.
    auto r = MaskOutline(Sprites::Get("emoji:1F431"));
    EXPECT_EQ(r.size(), 4u);
    Sprite rr = Sprites::Get("shape:roundrect:32");
    auto rounded = MaskOutline(rr);
    EXPECT_GT(rounded.size(), 8u);
    // Corners are cut: area below the full square's.
    EXPECT_LT(PolygonArea(rounded), 1.0f);
    EXPECT_GT(PolygonArea(rounded), 0.9f);
}

}  // namespace
}  // namespace peekaro::testing
