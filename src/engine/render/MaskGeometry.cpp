/*
 * Cuts convex holes out of a rectangle and returns the rest as triangles. RectMinusHoles turns
 * each hole counter-clockwise, clips it to the rectangle with ClipConvex, and gathers the heights
 * where hole outlines bend or cross. Between neighbouring heights it sorts and merges the holes'
 * spans, then fills the gaps from left to right with trapezoids. These pieces don't overlap, so
 * Area gives the uncovered area.
 */
#include "engine/render/MaskGeometry.h"

#include <algorithm>
#include <cmath>

namespace peekaro {

namespace {

constexpr float kEps = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a (y
// up), zero when all three are in line. For o (0, 0), a (2, 0), b (0, 3) it gives 6.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

struct Edge {
    Vec2 a, b;
    // A level edge has no single x at a height; the early return avoids dividing by almost zero.
    float XAt(float y) const {
        if (std::fabs(b.y - a.y) < 1e-12f) return std::min(a.x, b.x);
        return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    }
};

// The part of a hole inside one band, with its x values at mid-height kept for sorting and
// merging.
struct Span {
    Edge left, right;
    float leftMid, rightMid;
};

}  // namespace

// Absolute values make winding irrelevant; overlapping triangles would count twice.
float MaskTriangles::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        area += std::fabs(Cross(vertices[indices[i]], vertices[indices[i + 1]],
                                vertices[indices[i + 2]])) /
                2;
    return area;
}

// Cuts the subject by one window edge at a time, keeping what lies to the left, which is why a
// clockwise window would discard the inside.
std::vector<Vec2> ClipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& window) {
    std::vector<Vec2> out = subject;
    for (size_t i = 0; i < window.size() && !out.empty(); ++i) {
        Vec2 a = window[i], b = window[(i + 1) % window.size()];
        std::vector<Vec2> in;
        in.swap(out);
        for (size_t j = 0; j < in.size(); ++j) {
            Vec2 p = in[j], q = in[(j + 1) % in.size()];
            float cp = Cross(a, b, p), cq = Cross(a, b, q);
            if (cp >= 0) out.push_back(p);
            if ((cp >= 0) != (cq >= 0)) {
                // The signs differ here, so the divisor isn't zero. With cp = 3 and cq = -1, t is
                // 0.75: three quarters of the way from p to q.
                float t = cp / (cp - cq);
                out.push_back(p + (q - p) * t);
            }
        }
    }
    if (out.size() < 3) out.clear();
    return out;
}

MaskTriangles RectMinusHoles(const Rect& rect, const std::vector<std::vector<Vec2>>& holes) {
    MaskTriangles result;
    const std::vector<Vec2> rectPoly = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};

    std::vector<std::vector<Vec2>> clipped;
    for (const auto& h : holes) {
        if (h.size() < 3) continue;
        // Callers may hand clockwise outlines (mirrored transforms); make them counter-clockwise.
        std::vector<Vec2> poly = h;
        float area = 0;
        for (size_t i = 0; i < poly.size(); ++i)
            area += Cross({0, 0}, poly[i], poly[(i + 1) % poly.size()]);
        if (area < 0) std::reverse(poly.begin(), poly.end());
        auto c = ClipConvex(poly, rectPoly);
        if (!c.empty()) clipped.push_back(std::move(c));
    }

    auto emitTrapezoid = [&](Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl) {
        // Skips a piece only when both ends are narrow, so a trapezoid that tapers to a point is
        // kept.
        if (br.x - bl.x < kEps && tr.x - tl.x < kEps) return;
        int base = static_cast<int>(result.vertices.size());
        result.vertices.insert(result.vertices.end(), {bl, br, tr, tl});
        for (int k : {0, 1, 2, 0, 2, 3}) result.indices.push_back(base + k);
    };

    if (clipped.empty()) {
        emitTrapezoid(rectPoly[0], rectPoly[1], rectPoly[2], rectPoly[3]);
        return result;
    }

    // Band edges: the rect, every hole vertex, every crossing of edges of different holes.
    std::vector<float> ys = {rect.y, rect.yMax()};
    for (const auto& h : clipped)
        for (Vec2 p : h) ys.push_back(p.y);
    for (size_t i = 0; i < clipped.size(); ++i)
        for (size_t j = i + 1; j < clipped.size(); ++j)
            for (size_t a = 0; a < clipped[i].size(); ++a) {
                Vec2 p = clipped[i][a], p2 = clipped[i][(a + 1) % clipped[i].size()];
                for (size_t b = 0; b < clipped[j].size(); ++b) {
                    Vec2 q = clipped[j][b], q2 = clipped[j][(b + 1) % clipped[j].size()];
                    Vec2 r = p2 - p, s = q2 - q;
                    float denom = r.x * s.y - r.y * s.x;
                    // Parallel edges have no single crossing, and the heights of their ends are
                    // already in the list.
                    if (std::fabs(denom) < 1e-12f) continue;
                    Vec2 qp = q - p;
                    float t = (qp.x * s.y - qp.y * s.x) / denom;
                    float u = (qp.x * r.y - qp.y * r.x) / denom;
                    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) ys.push_back(p.y + r.y * t);
                }
            }
    std::sort(ys.begin(), ys.end());
    ys.erase(
        std::unique(ys.begin(), ys.end(), [](float a, float b) { return std::fabs(a - b) < kEps; }),
        ys.end());

    const Edge leftSide{{rect.x, rect.y}, {rect.x, rect.yMax()}};
    const Edge rightSide{{rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}};
    std::vector<Span> spans;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const float y0 = std::max(ys[k], rect.y), y1 = std::min(ys[k + 1], rect.yMax());
        if (y1 - y0 < kEps) continue;
        const float mid = (y0 + y1) / 2;
        spans.clear();
        for (const auto& h : clipped) {
            std::vector<Edge> crossing;
            for (size_t i = 0; i < h.size(); ++i) {
                Vec2 a = h[i], b = h[(i + 1) % h.size()];
                // Treating an end exactly at mid as below it makes a shared vertex count once, and
                // level edges drop out. A convex outline therefore gives two crossings or none.
                if ((a.y <= mid) != (b.y <= mid)) crossing.push_back({a, b});
            }
            if (crossing.size() != 2) continue;  // band outside this hole
            Edge l = crossing[0], r = crossing[1];
            if (l.XAt(mid) > r.XAt(mid)) std::swap(l, r);
            spans.push_back({l, r, l.XAt(mid), r.XAt(mid)});
        }
        std::sort(spans.begin(), spans.end(),
                  [](const Span& a, const Span& b) { return a.leftMid < b.leftMid; });
        // Merge overlapping holes; within a band no two edges cross, so comparing at mid holds
        // across the band.
        std::vector<Span> merged;
        for (const Span& s : spans) {
            // Relies on the sort by left edge. Spans [1, 4] and [3, 6] become [1, 6]; a span [2,
            // 3] inside [1, 4] changes nothing.
            if (!merged.empty() && s.leftMid <= merged.back().rightMid) {
                if (s.rightMid > merged.back().rightMid) {
                    merged.back().right = s.right;
                    merged.back().rightMid = s.rightMid;
                }
            } else {
                merged.push_back(s);
            }
        }
        // The right border of what is covered so far. A hole touching the rectangle's left side
        // gives a zero-width gap, which emitTrapezoid drops.
        Edge from = leftSide;
        for (const Span& s : merged) {
            emitTrapezoid({from.XAt(y0), y0}, {s.left.XAt(y0), y0}, {s.left.XAt(y1), y1},
                          {from.XAt(y1), y1});
            from = s.right;
        }
        emitTrapezoid({from.XAt(y0), y0}, {rightSide.XAt(y0), y0}, {rightSide.XAt(y1), y1},
                      {from.XAt(y1), y1});
    }
    return result;
}

}  // namespace peekaro
