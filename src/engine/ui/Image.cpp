/*
 * Turns an image's rectangle into textured quads or triangles for the render queue: a plain
 * stretch, a nine-slice or a partial fill. Draw settles the colour and rectangle, returns early
 * when nothing would show, and passes the harder shapes to DrawSliced and DrawFilled. Shapes are
 * built in local units and moved to the screen by node.toScreen at the end. Except in the
 * nine-slice, texture coordinates come from a UvMap over the full picture, so a partial shape
 * shows the matching part of the sprite, not a squeezed copy.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace peekaro::ui {

namespace {

constexpr float kReferencePixelsPerUnit = 100.0f;
constexpr float kPi = 3.14159265358979f;

struct UvMap {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Rect area;  // local rectangle the texture region covers
    // v grows downwards in the texture while local y grows upwards.
    Vec2 At(Vec2 local) const {
        float fx = area.width != 0 ? (local.x - area.x) / area.width : 0;
        float fy = area.height != 0 ? (local.y - area.y) / area.height : 0;
        // With u0 0.25 and u1 0.75, a point a quarter of the way across gets 0.25 + 0.25 * 0.5 =
        // 0.375. The bottom edge, fy 0, gets v1.
        return {u0 + fx * (u1 - u0), v1 - fy * (v1 - v0)};
    }
};

UvMap MapFor(const Sprite& s, const Rect& area) {
    UvMap m;
    if (s.valid()) {
        m.u0 = s.u0();
        m.v0 = s.v0();
        m.u1 = s.u1();
        m.v1 = s.v1();
    }
    m.area = area;
    return m;
}

void SubmitPolygon(RenderQueue& q, const Sprite& s, const UiNode& node, const UvMap& uv,
                   const std::vector<Vec2>& fan, Color c) {
    // fan[0] is the centre
    if (fan.size() < 3) return;
    std::vector<Vertex> vs;
    std::vector<int> idx;
    vs.reserve(fan.size());
    for (Vec2 p : fan) vs.push_back({node.toScreen.Apply(p), c, uv.At(p)});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. The last outline point is not joined
    // to the first, which leaves the unfilled part of a sweep open.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    q.SubmitTriangles(s.valid() ? s.texture : nullptr, vs, idx, DrawOrder{});
}

void SubmitLocalQuad(RenderQueue& q, const Sprite& s, const UiNode& node, const UvMap& uv,
                     const Rect& r, Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = node.toScreen.Apply(local[i]);
        uvs[i] = uv.At(local[i]);
    }
    q.SubmitQuad(s.valid() ? s.texture : nullptr, corners, uvs, c, DrawOrder{});
}

Rect FitAspect(const Rect& r, Vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = spriteSize.x / spriteSize.y;
    float w = r.width, h = r.height;
    // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so the width drops to 100
    // and the result is centred 50 units in.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

// Where the ray from the rectangle's centre at `angle` (radians) leaves it.
Vec2 RayToEdge(const Rect& r, float angle) {
    Vec2 c = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    float dx = std::cos(angle), dy = std::sin(angle);
    // A ray almost parallel to a pair of edges gets a huge distance instead of a division by zero,
    // so the minimum picks the other pair.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Vec2 Image::GetPreferredSize() {
    if (!sprite.valid()) return {0, 0};
    // A sprite 200 pixels wide at 200 pixels per unit gives k = 0.5 and a width of 100. The lower
    // bound keeps a zero setting from dividing by zero.
    float k = kReferencePixelsPerUnit / std::max(0.0001f, sprite.pixelsPerUnit);
    return {sprite.rect.width * k, sprite.rect.height * k};
}

void Image::SetNativeSize() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !sprite.valid()) return;
    Vec2 size = GetPreferredSize();
    // With both anchors on one point, sizeDelta is the size itself and not an addition to a
    // stretched span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

void Image::Draw(RenderQueue& queue, const UiNode& node) {
    Color c = DrawColor(node);
    if (c.a <= 0) return;
    Rect r = node.localRect;
    if (r.width <= 0 || r.height <= 0) return;
    if (preserveAspect && sprite.valid() && type != ImageType::Sliced)
        r = FitAspect(r, GetPreferredSize());
    switch (type) {
        case ImageType::Simple:
            SubmitLocalQuad(queue, sprite, node, MapFor(sprite, r), r, c);
            break;
        case ImageType::Sliced:
            if (sprite.valid() && !sprite.border.IsZero())
                DrawSliced(queue, node, r, c);
            else
                SubmitLocalQuad(queue, sprite, node, MapFor(sprite, r), r, c);
            break;
        case ImageType::Filled:
            DrawFilled(queue, node, r, c);
            break;
    }
}

void Image::DrawSliced(RenderQueue& queue, const UiNode& node, const Rect& r, Color c) {
    const SpriteBorder& b = sprite.border;
    float k = kReferencePixelsPerUnit / std::max(0.0001f, sprite.pixelsPerUnit) /
              std::max(0.0001f, pixelsPerUnitMultiplier);
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the element shrink together.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, which leaves the middle
        // column empty.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    float tw = static_cast<float>(sprite.texture->width());
    float th = static_cast<float>(sprite.texture->height());
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled border in texels, so corners drawn smaller still show the
    // whole border artwork.
    float us[4] = {sprite.u0(), sprite.u0() + b.left / tw, sprite.u1() - b.right / tw, sprite.u1()};
    // local y up, texture v down: the bottom edge is at v1
    float vs[4] = {sprite.v1(), sprite.v1() - b.bottom / th, sprite.v0() + b.top / th, sprite.v0()};
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.reserve(16);
    // The nine cells share a 4 by 4 grid of vertices, stored row by row from the bottom, so vertex
    // (i, j) has index j * 4 + i.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            verts.push_back({node.toScreen.Apply({xs[i], ys[j]}), c, {us[i], vs[j]}});
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Cells without area, as when a side has no border, are left out.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            int a = j * 4 + i;
            // The middle cell starts at a = 5 and becomes the triangles 5-6-10 and 5-10-9.
            int q[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
            idx.insert(idx.end(), q, q + 6);
        }
    }
    if (!idx.empty()) queue.SubmitTriangles(sprite.texture, verts, idx, DrawOrder{});
}

void Image::DrawFilled(RenderQueue& queue, const UiNode& node, const Rect& r, Color c) {
    // fillAmount is a public field and can be set without the clamp in SetFillAmount.
    float amount = math::Clamp01(fillAmount);
    if (amount <= 0) return;
    UvMap uv = MapFor(sprite, r);
    // A full picture goes out as one quad, so the radial code only sees sweeps shorter than a full
    // turn.
    if (amount >= 1) {
        SubmitLocalQuad(queue, sprite, node, uv, r, c);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * amount;
            Rect part = fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height}
                                        : Rect{r.x, r.y, w, r.height};
            SubmitLocalQuad(queue, sprite, node, uv, part, c);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.height * amount;
            Rect part =
                fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
            SubmitLocalQuad(queue, sprite, node, uv, part, c);
            break;
        }
        case FillMethod::Radial360: {
            static constexpr float kOriginAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // The double remainder also brings negative origins into range: -1 becomes 3.
            float start = kOriginAngles[((fillOrigin % 4) + 4) % 4];
            float dir = fillClockwise ? -1.0f : 1.0f;
            float sweep = amount * 2 * kPi;
            // Exact outline: the sweep's ends plus every corner the ray passes over.
            std::vector<float> offsets{0.0f, sweep};
            float hw = r.width / 2, hh = r.height / 2;
            for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
                // Measures how far the sweep travels before it reaches the corner, brought into 0
                // to 2 pi. For a square filled a quarter clockwise from the bottom, the lower left
                // corner lies at pi/4, inside the sweep of pi/2, and the other three lie beyond
                // it.
                float rel = (std::atan2(corner.y, corner.x) - start) * dir;
                rel = std::fmod(rel, 2 * kPi);
                if (rel < 0) rel += 2 * kPi;
                if (rel < sweep) offsets.push_back(rel);
            }
            // The corners were appended after both ends, and the fan needs its outline in sweep
            // order.
            std::sort(offsets.begin(), offsets.end());
            std::vector<Vec2> fan{r.center()};
            for (float o : offsets) fan.push_back(RayToEdge(r, start + dir * o));
            SubmitPolygon(queue, sprite, node, uv, fan, c);
            break;
        }
    }
}

}  // namespace peekaro::ui
