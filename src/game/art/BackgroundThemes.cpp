// The themed backgrounds: a horizon in the upper third and ground with calm structure below it,
// where the findable objects sit. Colours stay mid-toned and low in contrast so that emoji on
// top remain the most saturated things in the picture.

#include <algorithm>
#include <cmath>

#include "game/art/BackgroundKit.h"

namespace peekaro::shapeart::bg {

namespace {

// Wooden boards seen from above in perspective, `across` the view (a quay's deck) or running
// away from it (a room's floor), seams dark and butt joints staggered.
void Boards(Image& img, float y0, float vx, float vy, bool across, const std::vector<Color>& woods,
            Color seam, uint32_t salt) {
    // Sets how deep the rows are. For boards across the view, drawn from row 449 towards a
    // vanishing row of 300, t starts at 149: depth is about 17.4 and one board is 149 * 149 /
    // 2600, about 8.5 pixels deep. For boards running away, the width comes from u * 16 and this
    // scale only spaces the butt joints.
    const float depthScale = across ? 2600.0f : 900.0f;
    Paint(img, 0, static_cast<int>(y0), static_cast<int>(kW), static_cast<int>(kH),
          [&](float x, float y) {
              FloorPoint f = Floor(x, y, vx, vy, depthScale);
              // Board index along one axis, joints along the other.
              float boardAxis = across ? f.depth : f.u * 16.0f;
              // Must be the inverse of the factor used in boardAxis: boards are a sixteenth of a
              // unit of u wide, so pixelsPerU is divided by 16. A mismatch would leave the boards
              // in place but make their seams too thick or too thin, because the stripe widths
              // below are derived from it. The same holds for jointPx and jointAxis.
              float boardPx = across ? f.pixelsPerDepth : f.pixelsPerU / 16.0f;
              int board = static_cast<int>(std::floor(boardAxis));
              // CellNoise shifts each board's joints by up to 3 units, depending only on the board
              // number, so all pixels of one board agree on where its pieces end while
              // neighbouring boards differ.
              float jointAxis =
                  (across ? f.u * 1.6f : f.depth * 0.35f) + CellNoise(board, 0, salt) * 3.0f;
              float jointPx = across ? f.pixelsPerU / 1.6f : f.pixelsPerDepth / 0.35f;
              int piece = static_cast<int>(std::floor(jointAxis));
              // CellNoise stays below 1, so the index stays below woods.size(); with four woods,
              // 0.99 picks index 3. The list must not be empty. The salts differ by one between
              // shift, wood and grain, which keeps the three choices independent of each other.
              Color c = woods[static_cast<size_t>(CellNoise(board, piece, salt + 1) *
                                                  static_cast<float>(woods.size()))];
              // Faint grain along each board.
              float grain = std::sin(jointAxis * 40.0f + CellNoise(board, piece, salt + 2) * 6.0f);
              c = Mix(c, seam, 0.05f + 0.04f * grain);
              // The duty is a width in pixels divided by pixels per board, so a seam stays about
              // 1.6 pixels wide at any distance instead of vanishing far away. With boardPx at 8
              // the duty is 0.2 of a board.
              float seamCover = StripeCover(boardAxis + 0.02f, 1.0f / boardPx, 1.6f / boardPx);
              float jointCover = StripeCover(jointAxis, 1.0f / jointPx, 1.4f / jointPx);
              // The larger cover is taken, not the sum, so the spot where a seam meets a joint
              // gets no darker than the seam itself.
              float cover = std::max(seamCover, jointCover * 0.8f);
              return Mix(c, seam, cover * 0.85f);
          });
}

// Rounded stones or tiles in perspective rows; `stagger` shifts every other row half a stone.
void Pavement(Image& img, float y0, float vx, float vy, float columns, float depthScale,
              bool stagger, float roundness, const std::vector<Color>& stones, Color mortar,
              uint32_t salt) {
    // Mortar is laid first over the whole area. The pass below returns a clear colour in the gaps
    // and partial alpha on the stones' rims, so this layer is what shows between the stones.
    FillRect(img, 0, y0, kW, kH - y0, mortar);
    Paint(img, 0, static_cast<int>(y0), static_cast<int>(kW), static_cast<int>(kH),
          [&](float x, float y) {
              FloorPoint f = Floor(x, y, vx, vy, depthScale);
              int row = static_cast<int>(std::floor(f.depth));
              // Odd rows move by half a column before the column number is taken, so the colour
              // lookup and the shape below both follow the shifted grid.
              float u = f.u * columns + (stagger && (row & 1) ? 0.5f : 0.0f);
              int col = static_cast<int>(std::floor(u));
              float cw = f.pixelsPerU / columns, ch = f.pixelsPerDepth;
              // Offsets from the stone's centre, converted from floor units to screen pixels so
              // that gap and corner radius can be given in pixels. With cw at 40 and u - col at
              // 0.75, px is 10.
              float px = (u - col - 0.5f) * cw, py = (f.depth - row - 0.5f) * ch;
              // Taken off every side of a stone, so two neighbours stand two gaps apart. For a
              // cell of 40 by 20 pixels the gap is 1.4 and the joint 2.8; far rows fall back to
              // the minimum of one pixel so that the mortar does not disappear.
              float gap = std::max(1.0f, 0.07f * std::min(cw, ch));
              float d =
                  RoundedBox(px, py, cw / 2 - gap, ch / 2 - gap, roundness * std::min(cw, ch) / 2);
              // Turns the signed distance into a rim one pixel wide: half a pixel inside gives
              // full cover, on the outline 0.5, half a pixel outside nothing.
              float cover = math::Clamp01(0.5f - d);
              if (cover <= 0) return Color::Clear();
              float n = CellNoise(row, col, salt);
              Color c = stones[static_cast<size_t>(n * static_cast<float>(stones.size()))];
              // Lit from above: the far edge of each stone a little lighter.
              float shade = math::Clamp01(-py / std::max(1.0f, ch / 2));
              c = Mix(c, Color::White(), 0.08f * shade);
              return WithAlpha(c, cover);
          });
}

// A path from the bottom edge to `topY`, narrowing with distance and swinging side to side.
std::vector<Vec2> WindingPath(float topY, float centreX, float swing, float turns, float phase,
                              float bottomWidth, float topWidth) {
    // Collects both edges at 33 heights from the bottom up, then appends the right edge in
    // reverse, which gives one closed outline of 66 points. Widened depends on this layout, with
    // the left edge filling the first half and the right edge the second.
    std::vector<Vec2> left, right;
    for (int i = 0; i <= 32; ++i) {
        float t = i / 32.0f;
        float y = kH - (kH - topY) * t;
        // The swing shrinks with distance to 40% of its full size at t = 1, in keeping with the
        // narrowing width.
        float cx = centreX + swing * std::sin(t * turns + phase) * (1 - 0.6f * t);
        float w = bottomWidth * (1 - t) + topWidth * t;
        left.push_back({cx - w / 2, y});
        right.push_back({cx + w / 2, y});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

std::vector<Vec2> Widened(const std::vector<Vec2>& path, float by) {
    // Halves are left edge (first half) and right edge (second half, reversed).
    std::vector<Vec2> out = path;
    const size_t n = out.size() / 2;
    // Moves points sideways only, so the outline gains `by` pixels on each side while its two ends
    // stay at the same rows. It expects the point order that WindingPath produces.
    for (size_t i = 0; i < out.size(); ++i) out[i].x += i < n ? -by : by;
    return out;
}

void Grass(Image& img, Rng& rng, int count, float yMin, float yMax, Color color) {
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, kW), y = rng.Range(yMin, yMax);
        // Blades grow from 2 pixels at yMin to 7 at yMax, so nearer grass looks larger. The max
        // keeps the division defined when the band has no height.
        float s = 2 + 5 * (y - yMin) / std::max(1.0f, yMax - yMin);
        FillLine(img, {x, y}, {x - s * 0.5f, y - s}, 1.2f, color);
        FillLine(img, {x, y}, {x + s * 0.4f, y - s * 1.1f}, 1.2f, color);
    }
}

// Two thin diamonds crossed at right angles over a soft glow make a four-pointed glint. The glow
// takes half of the colour's own alpha, so a faint sparkle also gets a faint halo.
void Sparkle(Image& img, float x, float y, float size, Color color) {
    FillGlow(img, x, y, size * 1.6f, size * 1.6f, WithAlpha(color, color.a * 0.5f));
    FillPolygon(img, {{x, y - size}, {x + size * 0.22f, y}, {x, y + size}, {x - size * 0.22f, y}},
                color);
    FillPolygon(img, {{x - size, y}, {x, y - size * 0.22f}, {x + size, y}, {x, y + size * 0.22f}},
                color);
}

}  // namespace

// Paints from back to front, since later shapes cover earlier ones: sky, far shore, sea, boats,
// jetty, quay. The sea starts at row 214, and the same number returns as the horizon in the glint
// and jetty formulas, so moving it means changing all of them together. Random draws go first to
// the clouds, then to the glints; the deck's variation comes from its salt instead.
void DrawHarbour(Image& img, Rng& rng) {
    Sky(img, Hex(0x7fc4ee), Hex(0xcfeaf7), Hex(0xe9f5f9), 215);
    Clouds(img, rng, 3, 30, 120, Hex(0xffffff, 0.85f));
    // Far shore: two ranges of hazy hills and a lighthouse on the right.
    FillBelow(img, Hills(196, 12, 1, 0.8f, 6, 3), Hex(0x9cc3b4), Hex(0x8cb5a4));
    FillBelow(img, Hills(210, 6, 2, 2.4f, 3, 5), Hex(0x7fa997), Hex(0x739d8b));
    FillPolygon(img, {{296, 205}, {300, 162}, {310, 162}, {314, 205}}, Hex(0xf6f1e8));
    FillRect(img, 298.5f, 176, 13, 7, Hex(0xd0584c));
    FillRect(img, 297, 192, 16, 7, Hex(0xd0584c));
    FillRect(img, 299, 152, 12, 10, Hex(0x4f6170));
    FillGlow(img, 305, 157, 16, 16, Hex(0xfff2b0, 0.7f));
    // Sea, lighter towards the horizon, with glints that lengthen as they come closer.
    FillBelow(img, Level(214), Hex(0x74b7d6), Hex(0x2f7fab));
    for (int i = 0; i < 110; ++i) {
        // The product of two uniform draws favours small values, so glints crowd towards the
        // horizon: it averages 230 / 4 = 57.5 rows instead of 115. Rows can reach 460, and glints
        // beyond row 432 are covered by the quay painted later.
        float y = 220 + 230 * rng.Next() * rng.Next() + rng.Range(0, 10);
        // Length and thickness grow with the distance below the horizon. At row 314 a glint is 4 +
        // 9 = 13 pixels long and 1.2 + 0.6 = 1.8 thick.
        float len = 4 + (y - 214) * 0.09f, x = rng.Range(-10, kW);
        FillLine(img, {x, y}, {x + len, y}, 1.2f + (y - 214) * 0.006f, Hex(0xffffff, 0.30f));
    }
    // Two sailing boats far out.
    auto boat = [&](float x, float y, float s) {
        // All measures are multiples of s, half the hull's length at the top, so one number scales
        // the whole boat. The boat placed lower in the picture gets the larger s because it is
        // nearer.
        FillPolygon(
            img,
            {{x - s, y}, {x + s, y}, {x + s * 0.7f, y + s * 0.35f}, {x - s * 0.7f, y + s * 0.35f}},
            Hex(0x3d5468));
        FillPolygon(img,
                    {{x + s * 0.05f, y - s * 1.6f},
                     {x + s * 0.05f, y - s * 0.1f},
                     {x + s * 0.8f, y - s * 0.1f}},
                    Hex(0xfbf8f0));
        FillPolygon(img,
                    {{x - s * 0.05f, y - s * 1.3f},
                     {x - s * 0.05f, y - s * 0.1f},
                     {x - s * 0.6f, y - s * 0.1f}},
                    Hex(0xf0ebe0));
    };
    boat(80, 236, 11);
    boat(210, 258, 15);
    // A jetty runs out from the quay on pilings; its near side shows below the deck.
    const std::vector<Vec2> jetty = {{262, 300}, {296, 300}, {338, 440}, {252, 440}};
    for (float t = 0.1f; t < 1; t += 0.18f) {
        // Follows the jetty's left edge: t = 0 would give its far corner (262, 300) and t = 1 its
        // near corner (252, 440). Posts also grow on the way, from 12 pixels tall at the far end
        // towards 28 at the near one. Moving the jetty means changing these numbers too.
        float x = 262 - 10 * t, y = 300 + 140 * t, w = 2.5f + 3 * t, h = 12 + 16 * t;
        FillRect(img, x - w, y, w, h, Hex(0x4a3727));
        FillRect(img, x - w, y + h, w, h * 0.4f, Hex(0x4a3727, 0.3f));
    }
    FillPolygon(img, {{262, 300}, {262, 304}, {252, 452}, {252, 440}}, Hex(0x6b4c32));
    Paint(img, 250, 298, 340, 442, [&](float x, float y) {
        float cover = PolygonCoverage(jetty, {x, y});
        if (cover <= 0) return Color::Clear();
        // Boards across the jetty, closer together towards the horizon.
        const float t = y - 214, k = 2400;
        // k / t numbers the boards by distance below the horizon, and k / (t * t) is how fast that
        // number changes per row, which StripeCover needs as its footprint. At row 314, t is 100:
        // board 24, with 0.24 boards per pixel, or about 4 pixels each. Painting starts at row
        // 298, so t never comes near zero.
        float seam = StripeCover(k / t, k / (t * t), 0.14f);
        float tone = CellNoise(static_cast<int>(std::floor(k / t)), 0, 5);
        Color c = Mix(Hex(0xb68a5c), Hex(0xa37649), tone);
        return WithAlpha(Mix(c, Hex(0x6b4a2e), seam * 0.8f), cover);
    });
    // The quay: a stone edge and a deck of boards across the view.
    FillRect(img, 0, 432, kW, 14, Hex(0x8d8f8c));
    for (float x = 0; x < kW; x += 45) FillRect(img, x, 432, 1.5f, 14, Hex(0x6f716f));
    FillRect(img, 0, 446, kW, 3, Hex(0x5a4a3a));
    // The deck has its own vanishing row at 300, below the sea's horizon at 214, so its boards
    // deepen quickly towards the viewer. This also keeps t at 149 or more, far from the clamp in
    // Floor.
    Boards(img, 449, 180, 300, true, {Hex(0xb98a5a), Hex(0xb0804f), Hex(0xc29462), Hex(0xa97a4b)},
           Hex(0x6b4a2e), 11);
    // Bollards and a coil of rope on the edge.
    for (float x : {40.0f, 318.0f}) {
        // Shadow, post and cap are painted in that order, so the cap closes the top of the post at
        // row 424.
        FillEllipse(img, x, 452, 14, 5, Hex(0x2e3a44, 0.35f));
        FillRect(img, x - 8, 424, 16, 26, Hex(0x3f4d58));
        FillEllipse(img, x, 424, 12, 5, Hex(0x56656f));
    }
    FillEllipse(img, 110, 470, 22, 9, Hex(0xc9b38a));
    FillEllipse(img, 110, 470, 12, 4.5f, Hex(0xa08a62));
}

// Builds the shore from fills that overlap, each covering all but a strip of the one before: foam,
// wet sand, the edge of the last wave, paler sand, dry sand. Their base rows, 296 to 352, must
// therefore keep increasing, or a strip would be buried.
void DrawBeach(Image& img, Rng& rng) {
    Sky(img, Hex(0x6cc3f2), Hex(0xbfe6f8), Hex(0xe4f5fb), 200);
    Sun(img, 286, 78, 24, Hex(0xfff3b8));
    Clouds(img, rng, 3, 40, 150, Hex(0xffffff, 0.85f));
    // A strip of sea with whitecaps, turquoise where it shallows.
    FillBelow(img, Level(198), Hex(0x2c8fc6), Hex(0x56c4d6));
    for (int i = 0; i < 50; ++i) {
        float y = rng.Range(204, 292), x = rng.Range(-10, kW), len = 5 + (y - 198) * 0.12f;
        FillLine(img, {x, y}, {x + len, y}, 1.5f, Hex(0xffffff, 0.45f));
    }
    auto shore = [](float base, float phase) {
        // The returned function copies base and phase, so it stays valid after this call ends. Two
        // calls with the same phase give parallel lines: 296 and 302 leave an even strip of foam 6
        // pixels high, and 322 and 326 one of 4 pixels.
        return [=](float x) {
            return base + 7 * std::sin(x / kW * 2 * kPi * 1.5f + phase) +
                   3 * std::sin(x / kW * 2 * kPi * 4 + phase * 2);
        };
    };
    // Foam line, wet sand with the last wave's edge, then dry sand.
    FillBelow(img, shore(296, 0.4f), Hex(0xffffff, 0.9f), Hex(0xffffff, 0.9f));
    FillBelow(img, shore(302, 0.4f), Hex(0xc8ab7c), Hex(0xd6ba8a));
    FillBelow(img, shore(322, 1.9f), Hex(0xf4f0e6, 0.45f), Hex(0xf4f0e6, 0.45f));
    FillBelow(img, shore(326, 1.9f), Hex(0xd3b685), Hex(0xdcc294));
    FillBelow(img, shore(352, 3.1f), Hex(0xf0dbac), Hex(0xe6c890));
    // Wind ripples across the dry sand.
    Paint(img, 0, 340, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
        // Closer together further away: about 9 pixels apart at the top, 25 at the bottom.
        float depth = 1.6f * std::sqrt(y - 300);
        // The sines bend the ripples so that they are not straight lines. They are left out of the
        // footprint used below, which is the derivative of 1.6 * sqrt(y - 300), namely 0.8 /
        // sqrt(y - 300). At row 400 this is 0.08 ripples per pixel, or 12.5 pixels from one to the
        // next. Painting begins at row 340, which keeps the root positive.
        float v =
            depth + 0.35f * std::sin(x * 0.021f + y * 0.004f) + 0.12f * std::sin(x * 0.07f + 1.7f);
        float cover = StripeCover(v, 0.8f / std::sqrt(y - 300), 0.22f);
        // Ripples fade in from row 352, the base row of the dry sand, and reach full strength at
        // row 382, so they do not start with a hard line.
        float fade = math::Clamp01((y - 352) / 30);
        return Hex(0xb8925a, 0.16f * cover * fade);
    });
    // Shells and pebbles.
    const uint32_t shells[] = {0xfff8f0, 0xf7c9b8, 0xf2dcc0, 0xe8b8a0, 0xa9a39a};
    for (int i = 0; i < 70; ++i) {
        float y = rng.Range(340, kH), x = rng.Range(0, kW);
        // Size grows with nearness, from 1.2 at row 340 to at most 3.6 at the bottom; the random
        // factor shrinks just the part that grows.
        float s = 1.2f + 2.4f * (y - 340) / (kH - 340) * rng.Range(0.6f, 1.0f);
        FillEllipse(img, x + 0.6f, y + 0.8f, s * 1.2f, s * 0.8f, Hex(0x9a7a4a, 0.35f));
        // The 5 must match the number of entries in shells, since Below(5) gives 0 to 4.
        FillEllipse(img, x, y, s * 1.2f, s * 0.8f, Hex(shells[rng.Below(5)]));
    }
}

// Paints the evening sky, wheel and tents first, then the ground in front of them. Stars, grass
// patches, tufts and path gravel all draw from the same rng, so adding or removing a draw in an
// earlier step changes the placement in the later ones.
void DrawFair(Image& img, Rng& rng) {
    Sky(img, Hex(0x3d2c66), Hex(0xc96c9c), Hex(0xf6b48c), 190);
    for (int i = 0; i < 40; ++i)
        FillEllipse(img, rng.Range(0, kW), rng.Range(0, 90), 0.9f, 0.9f, Hex(0xfff4dc, 0.7f));
    // Ferris wheel on the horizon.
    const Color frame = Hex(0x4a2d5c, 0.92f);
    const float cx = 252, cy = 128, r = 86;
    FillLine(img, {cx, cy}, {cx - 56, 236}, 5, frame);
    FillLine(img, {cx, cy}, {cx + 56, 236}, 5, frame);
    for (int i = 0; i < 12; ++i) {
        float a = 2 * kPi * i / 12;
        FillLine(img, {cx, cy}, {cx + r * std::cos(a), cy + r * std::sin(a)}, 1.6f, frame);
    }
    // The box reaches 3 pixels beyond the radius because the rim extends 2.5 pixels past it; a
    // tighter box would cut the rim flat at its four extremes.
    Fill(img, static_cast<int>(cx - r - 3), static_cast<int>(cy - r - 3),
         static_cast<int>(cx + r + 3), static_cast<int>(cy + r + 3), frame, [=](float x, float y) {
             float d = Vec2::Distance({x, y}, {cx, cy});
             // The outer ring is solid to 1.5 pixels from r and fades over the next one, so a
             // distance of 2 gives 0.5. The inner ring at 82% of r is thinner. Taking the maximum
             // merges both into one coverage.
             return std::max(math::Clamp01(2.5f - std::fabs(d - r)),
                             math::Clamp01(1.2f - std::fabs(d - r * 0.82f)));
         });
    FillEllipse(img, cx, cy, 8, 8, frame);
    for (int i = 0; i < 12; ++i) {
        // Half a step of offset hangs the cabins between the spokes: spokes at 0, 30 and 60
        // degrees, cabins at 15, 45 and 75. The lights below step back by 0.26 radians, about 15
        // degrees, which puts them at the spoke ends.
        float a = 2 * kPi * (i + 0.5f) / 12;
        float gx = cx + r * std::cos(a), gy = cy + r * std::sin(a);
        FillRect(img, gx - 6, gy + 1, 12, 9, frame);
        FillGlow(img, cx + r * std::cos(a - 0.26f), cy + r * std::sin(a - 0.26f), 5, 5,
                 Hex(0xffe08a, 0.9f));
    }
    // Striped tents with a pennant on top, and a string of lights between them.
    auto tent = [&](float x, float base, float w, float h, Color stripe) {
        // The base is the ground row and the height h is measured upwards from it. The walls take
        // the lower 45% and the roof the rest; its eaves hang 2 pixels lower and reach past the
        // walls at both sides.
        const float roofY = base - h * 0.45f, apexY = base - h;
        std::vector<Vec2> walls = {{x - w * 0.42f, roofY},
                                   {x + w * 0.42f, roofY},
                                   {x + w * 0.46f, base},
                                   {x - w * 0.46f, base}};
        std::vector<Vec2> roof = {{x, apexY}, {x + w / 2, roofY + 2}, {x - w / 2, roofY + 2}};
        Paint(img, static_cast<int>(x - w), static_cast<int>(apexY) - 2, static_cast<int>(x + w),
              static_cast<int>(base) + 2, [&](float px, float py) {
                  float inWalls = PolygonCoverage(walls, {px, py});
                  float inRoof = PolygonCoverage(roof, {px, py});
                  if (inWalls <= 0 && inRoof <= 0) return Color::Clear();
                  float width = inRoof > 0 ? 7.0f : 9.0f;
                  // On the roof the stripes are counted by sideways offset over rows below the
                  // apex, so they fan out from the tip; on the walls they have a fixed period of 9
                  // pixels. The maximum with 1 avoids dividing by zero at the apex.
                  float u = inRoof > 0 ? (px - x) / std::max(1.0f, py - apexY) * 6 : px / width;
                  // Change of u per pixel across, matching the branch taken for u. At 30 rows
                  // below the apex it is 6 / 30 = 0.2, so one roof stripe and its gap take 5
                  // pixels.
                  float du = inRoof > 0 ? 6 / std::max(1.0f, py - apexY) : 1 / width;
                  float s = StripeCover(u, du, 0.5f);
                  Color c = Mix(Hex(0xf7ecdc), stripe, s);
                  // Darkens the walls alone, which sets the roof's eaves off against them.
                  if (inWalls > 0 && inRoof <= 0) c = Mix(c, Hex(0x3d2c4a), 0.12f);
                  return WithAlpha(c, std::max(inWalls, inRoof));
              });
        FillPolygon(img, {{x - w * 0.09f, base}, {x, roofY + h * 0.12f}, {x + w * 0.09f, base}},
                    Hex(0x3a2440));
        FillLine(img, {x, apexY}, {x, apexY - 10}, 1.2f, Hex(0x4a2d5c));
        FillPolygon(img, {{x, apexY - 10}, {x + 9, apexY - 7}, {x, apexY - 4}}, Hex(0xffd25a));
    };
    tent(62, 246, 96, 92, Hex(0xd9474f));
    tent(150, 240, 56, 58, Hex(0x3f7fc4));
    tent(336, 244, 74, 74, Hex(0xe0a430));
    for (int i = 0; i <= 20; ++i) {
        // Hangs the lights from the first tent to the second. Their tips are at rows 246 - 92 =
        // 154 and 240 - 58 = 182, so the string starts and ends 4 rows below them, while the sine
        // adds a sag of 18 pixels at the middle and none at the ends. Moving either tent means
        // changing these numbers.
        float t = i / 20.0f, x = 62 + (150 - 62) * t,
              y = 158 + (186 - 158) * t + 18 * std::sin(t * kPi);
        if (i % 2 == 0) FillGlow(img, x, y, 4.5f, 4.5f, Hex(0xfff0a0, 0.95f));
    }
    // Trampled grass and a packed-earth path between the attractions.
    FillBelow(img, Hills(244, 3, 2, 0.2f, 2, 5), Hex(0x939e5e), Hex(0x5f7f46));
    for (int i = 0; i < 60; ++i) {
        float y = rng.Range(260, kH), x = rng.Range(-20, kW + 20), s = 8 + (y - 240) * 0.09f;
        FillEllipse(img, x, y, s * 2.2f, s * 0.7f, Hex(0xa9b06a, 0.22f));
    }
    Grass(img, rng, 260, 256, kH, Hex(0x4b7435, 0.55f));
    std::vector<Vec2> path = WindingPath(246, 160, 70, 4.2f, 0.6f, 120, 16);
    // The wider outline goes first, so 5 pixels of it remain visible as a border on both sides of
    // the path.
    FillPolygon(img, Widened(path, 5), Hex(0xa98a62, 0.6f));
    FillPolygon(img, path, Hex(0xd2b286));
    for (int i = 0; i < 160; ++i) {
        // Both coordinates are drawn before the test, so points that miss the path use up draws as
        // well and the sequence does not depend on the path's shape.
        float y = rng.Range(260, kH), x = rng.Range(0, kW);
        if (PolygonCoverage(path, {x, y}) > 0)
            FillEllipse(img, x, y, 1.3f, 0.9f, Hex(0x9c7c56, 0.45f));
    }
}

// House walls end at row 200 and the dark insides of the stalls start at row 206. The awnings,
// painted over both, bridge the rows between, so these numbers have to move together.
void DrawMarket(Image& img, Rng& rng) {
    Sky(img, Hex(0x8ccdf0), Hex(0xdff1f8), Hex(0xeaf5f8), 110);
    Clouds(img, rng, 2, 20, 60, Hex(0xffffff, 0.8f), 0.8f);
    // Houses behind the stalls.
    const uint32_t walls[] = {0xe9c9a0, 0xd8b4a0, 0xc9d1c0, 0xe6d6b2, 0xd4bfa8};
    float x = -14;
    // Starts left of the picture and runs until x passes the right edge, so houses may be cut off
    // at both sides. Their number depends on the random widths; i only cycles through the five
    // wall colours.
    for (int i = 0; x < kW; ++i) {
        float w = rng.Range(64, 92), top = rng.Range(50, 96);
        FillRect(img, x, top, w - 1, 200 - top, Hex(walls[i % 5]));
        FillPolygon(img, {{x - 4, top}, {x + w / 2, top - 22}, {x + w + 3, top}}, Hex(0xa95f4a));
        // Windows are placed on a fixed grid and stop where one would come within 6 pixels of the
        // house's right side. A house 64 pixels wide gets two columns, one 90 pixels wide gets
        // three.
        for (float wy = top + 14; wy < 160; wy += 34)
            for (float wx = x + 12; wx + 14 < x + w - 6; wx += 24) {
                FillRect(img, wx - 3, wy, 3, 18, Hex(0x6f8f6a));
                FillRect(img, wx + 14, wy, 3, 18, Hex(0x6f8f6a));
                FillRect(img, wx, wy, 14, 18, Hex(0x7c93a6));
                FillRect(img, wx, wy + 8, 14, 1.5f, Hex(0xf2ede4));
            }
        x += w;
    }
    // The row of stalls: striped scalloped awnings, a shaded inside and a wooden counter.
    const uint32_t stripes[] = {0xd9534f, 0x4f9a6a, 0x3f7fc4, 0xe3a838};
    const float stallW = 96;
    for (int i = 0; i < 4; ++i) {
        float sx = -12 + i * stallW, top = 166, bottom = 206;
        FillRect(img, sx + 2, bottom, stallW - 4, 52, Hex(0x4a3a30));
        for (int k = 0; k < 4; ++k) {
            float cx = sx + 16 + k * 22;
            // Odd crates start 10 pixels higher and are 10 pixels taller, so all of them end at
            // row 258, the top of the counter: 236 + 22 and 226 + 32.
            FillRect(img, cx - 8, 236 - 10 * (k % 2), 16, 22 + 10 * (k % 2), Hex(0x8a6a48));
            FillRect(img, cx - 8, 236 - 10 * (k % 2), 16, 2, Hex(0xa8865e));
        }
        FillRect(img, sx + 3, bottom, 4, 100, Hex(0x5b4636));
        FillRect(img, sx + stallW - 7, bottom, 4, 100, Hex(0x5b4636));
        const Color stripe = Hex(stripes[i]);
        Paint(img, static_cast<int>(sx), static_cast<int>(top) - 8, static_cast<int>(sx + stallW),
              static_cast<int>(bottom) + 10, [&](float px, float py) {
                  // Scallops hang below the straight part; the top edge slopes up a little.
                  float local = (px - sx) / 12;
                  // Runs from -0.5 to 0.5 across one scallop, which is two units of `local` or 24
                  // pixels wide, so the 96-pixel stall carries exactly four.
                  float cell = local / 2 - std::floor(local / 2) - 0.5f;
                  // Half an ellipse below the straight edge: 18 * sqrt(0.25) = 9 pixels deep at
                  // the scallop's middle and 0 where two scallops meet. The max shields the root
                  // from a tiny negative value. The painted area ends 10 rows below the edge,
                  // enough for those 9.
                  float scallop = bottom + 18 * std::sqrt(std::max(0.0f, 0.25f - cell * cell));
                  // The top edge is at row 166 at the corners and rises to 160 at the middle,
                  // within the 8 rows of margin the painted area has above.
                  float topY = top - 6 * (1 - std::fabs((px - sx) / stallW * 2 - 1));
                  // One factor holds the distance to the nearer of top and scallop, the other to
                  // the nearer side; their product smooths all four edges over a pixel.
                  float cover = math::Clamp01(std::min(py - topY, scallop - py) + 0.5f) *
                                math::Clamp01(std::min(px - sx, sx + stallW - px) + 0.5f);
                  if (cover <= 0) return Color::Clear();
                  float s = StripeCover(local, 1.0f / 12, 0.5f);
                  Color c = Mix(Hex(0xfaf3e6), stripe, s);
                  c = Mix(c, Hex(0x2a1e18), 0.18f * math::Clamp01((py - topY) / 60));
                  return WithAlpha(c, cover);
              });
        FillRect(img, sx + 2, 258, stallW - 4, 38, Hex(0xa8794d));
        for (float py = 258; py < 296; py += 9.5f)
            FillRect(img, sx + 2, py, stallW - 4, 1.2f, Hex(0x7a5434));
        FillRect(img, sx, 256, stallW, 4, Hex(0x8a6040));
    }
    // Painted after all the stalls so that the posts cover the seams between neighbours. Four
    // stalls have five boundaries, hence i <= 4, and the spacing must stay equal to stallW.
    for (int i = 0; i <= 4; ++i) FillRect(img, -12 + i * stallW - 3, 214, 6, 84, Hex(0x5b4636));
    // Kerb, then the cobbled street in perspective.
    FillRect(img, 0, 296, kW, 10, Hex(0xbdb5a6));
    FillRect(img, 0, 306, kW, 2, Hex(0x7f786c));
    // Stone width grows in proportion to t and depth with its square, so far stones look flat and
    // near ones nearly square. At the first row t is 208: about 15 pixels wide and 5 deep. At t =
    // 500 a stone is about 36 by 28.
    Pavement(img, 308, 180, 100, 14, 9000, true, 0.7f,
             {Hex(0xb7ad9d), Hex(0xaaa090), Hex(0xc3b9a8), Hex(0xa39a8c), Hex(0xbcb1a0)},
             Hex(0x847c70), 21);
}

// Stacks sky, two skylines, road and near pavement, then lays the lamp light over them. Both
// skylines draw from the same rng, so changing the farther one also rearranges the nearer one;
// nothing after them uses random numbers.
void DrawCity(Image& img, Rng& rng) {
    Sky(img, Hex(0x0b1233), Hex(0x27275a), Hex(0x4a3a6e), 230);
    for (int i = 0; i < 60; ++i)
        FillEllipse(img, rng.Range(0, kW), rng.Range(0, 120), 0.8f, 0.8f, Hex(0xf4f0ff, 0.75f));
    FillGlow(img, 64, 64, 46, 46, Hex(0xfff2c8, 0.35f));
    FillEllipse(img, 64, 64, 16, 16, Hex(0xfff4d2));
    // Two layers of towers; the nearer one has lit windows.
    auto skyline = [&](float baseY, float minTop, float maxTop, Color wall, float litChance,
                       float windowAlpha) {
        float x = -8;
        while (x < kW) {
            float w = rng.Range(26, 56), top = rng.Range(minTop, maxTop);
            FillRect(img, x, top, w - 2, baseY - top, wall);
            // About three towers in ten get an aerial, in the wall's own colour so that it merges
            // with the silhouette.
            if (rng.Next() < 0.3f) FillRect(img, x + w / 2 - 1.5f, top - 16, 2.5f, 16, wall);
            for (float wy = top + 8; wy < baseY - 10; wy += 11)
                for (float wx = x + 5; wx + 5 < x + w - 4; wx += 9) {
                    // A lit window takes a second draw for its tint, warm in about 80% of cases,
                    // while a dark one takes a single draw. Changing litChance therefore alters
                    // the widths and heights of the following towers as well as the windows.
                    bool lit = rng.Next() < litChance;
                    Color c =
                        lit ? (rng.Next() < 0.8f ? Hex(0xffd77a) : Hex(0xa8d6ff)) : Hex(0x3a3f6a);
                    FillRect(img, wx, wy, 5, 6, WithAlpha(c, windowAlpha));
                }
            x += w;
        }
    };
    // The farther layer has paler walls, faint windows and higher tops, 70 to 150 against 110 to
    // 200, so it stays visible above the nearer one that is painted over it.
    skyline(240, 70, 150, Hex(0x262a55), 0.25f, 0.45f);
    skyline(240, 110, 200, Hex(0x171a3a), 0.45f, 0.95f);
    // Far pavement, the street, and the near pavement of square slabs.
    FillRect(img, 0, 240, kW, 34, Hex(0x4b4e66));
    FillRect(img, 0, 274, kW, 5, Hex(0x6d7088));
    FillBelow(img, Level(279), Hex(0x2e3146), Hex(0x3a3d54));
    // Dashes start every 54 pixels while dx is below 220. The last begins at 168 and ends at 196,
    // which leaves the crossing at 244 to 328 free.
    for (float dx = 6; dx < 220; dx += 54) FillRect(img, dx, 376, 28, 4, Hex(0xd8cf9a, 0.75f));
    for (float dy = 298; dy < 452; dy += 19) FillRect(img, 244, dy, 84, 10, Hex(0xe4e4ec, 0.4f));
    FillRect(img, 0, 290, kW, 2, Hex(0xcfcfd8, 0.5f));
    FillRect(img, 0, 462, kW, 2, Hex(0xcfcfd8, 0.5f));
    FillRect(img, 0, 470, kW, 8, Hex(0x6d7088));
    // Square slabs without stagger and with barely rounded corners. The vanishing row of 150 puts
    // t at 328 on the first row, so a slab there is about 27 pixels wide and 11 deep.
    Pavement(img, 478, 180, 150, 12, 9800, false, 0.15f,
             {Hex(0x5c5f78), Hex(0x585b73), Hex(0x61647d), Hex(0x555870)}, Hex(0x43465c), 31);
    // Street lamps along the far pavement, with pools of light on the road and slabs.
    for (float lx : {44.0f, 180.0f, 316.0f}) {
        // The pool of light comes before the post, so the post stands dark in front of it. Arm,
        // glow and bulb are all placed relative to lx, which keeps the lamp in one piece when it
        // is moved.
        FillGlow(img, lx, 300, 70, 30, Hex(0xffd98a, 0.35f));
        FillRect(img, lx - 2, 196, 4, 70, Hex(0x22253f));
        FillRect(img, lx - 6, 264, 12, 6, Hex(0x22253f));
        FillLine(img, {lx, 198}, {lx + 12, 192}, 3, Hex(0x22253f));
        FillGlow(img, lx + 13, 197, 20, 20, Hex(0xffe3a0, 0.8f));
        FillEllipse(img, lx + 13, 196, 5, 3.5f, Hex(0xfff2c8));
    }
    for (float gx : {90.0f, 270.0f}) FillGlow(img, gx, 600, 130, 70, Hex(0xffd98a, 0.16f));
}

// Places the barn, silo and tree on a far hill, then covers the ground with one pass of fields
// that starts at row 222, the foot of the barn. The fence comes last because it stands in front of
// the fields.
void DrawFarm(Image& img, Rng& rng) {
    Sky(img, Hex(0x86ccf3), Hex(0xd6eef8), Hex(0xeef8fa), 210);
    Sun(img, 300, 70, 20, Hex(0xfff2b0));
    Clouds(img, rng, 3, 30, 130, Hex(0xffffff, 0.85f));
    FillBelow(img, Hills(196, 12, 1, 2.2f, 5, 3), Hex(0xa9cf8b), Hex(0x9cc47e));
    // Barn and silo, then a tree beside them.
    FillRect(img, 172, 150, 22, 70, Hex(0xb8c2c8));
    FillEllipse(img, 183, 150, 11, 9, Hex(0x8f9aa2));
    for (float y = 160; y < 220; y += 12) FillRect(img, 172, y, 22, 1.2f, Hex(0x98a2a8));
    const std::vector<Vec2> barn = {{70, 222},  {70, 168},  {84, 146}, {111, 132},
                                    {138, 146}, {152, 168}, {152, 222}};
    FillPolygon(img, barn, Hex(0xb3443a));
    // The roof is a closed band: five points along its outer line from left to right, then five
    // back along the inner line. It overhangs the walls by 4 pixels on each side.
    FillPolygon(img,
                {{66, 170},
                 {84, 144},
                 {111, 129},
                 {138, 144},
                 {156, 170},
                 {152, 172},
                 {136, 149},
                 {111, 136},
                 {86, 149},
                 {70, 172}},
                Hex(0x6e2e2a));
    FillRect(img, 96, 184, 30, 38, Hex(0x7a2a26));
    FillLine(img, {96, 184}, {126, 222}, 2.5f, Hex(0xf4ede0));
    FillLine(img, {126, 184}, {96, 222}, 2.5f, Hex(0xf4ede0));
    FillRect(img, 95, 183, 32, 2.5f, Hex(0xf4ede0));
    FillRect(img, 104, 154, 14, 12, Hex(0xf4ede0));
    FillRect(img, 106.5f, 156.5f, 9, 7, Hex(0x5a2622));
    FillRect(img, 248, 196, 5, 28, Hex(0x6b4a2b));
    FillEllipse(img, 250, 186, 22, 20, Hex(0x4f8f45));
    FillEllipse(img, 244, 180, 12, 10, Hex(0x67a85a));
    // Fields in rows running to the horizon: green crops on the left, wheat on the right,
    // a dirt track between them.
    const float vx = 200, vy = 214;
    Paint(img, 0, 222, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
        // Only u and its pixel scale are used here, so the depth scale of 1 has no effect. Row 222
        // lies 8 below the vanishing row, which keeps t clear of its lower limit.
        FloorPoint f = Floor(x, y, vx, vy, 1);
        float haze = math::Clamp01((y - 222) / 120);
        const float du = 1 / f.pixelsPerU;
        float track = StripeCover((f.u + 0.05f) / 0.2f, du / 0.2f, 1.0f);
        // Crop rows are stripes in u, so they converge on the vanishing point. At row 314 one unit
        // of u is 100 pixels and seven rows share it, about 14 pixels each. The footprint is
        // scaled by the same 7 as u, and likewise by 9 for the wheat, or the smoothing would not
        // match.
        float rowsLeft = StripeCover(f.u * 7, du * 7, 0.6f);
        float rowsRight = StripeCover(f.u * 9 + 0.25f, du * 9, 0.45f);
        Color left = Mix(Hex(0x9c8058), Hex(0x7aaa4e), rowsLeft);
        Color right = Mix(Hex(0xd9b85a), Hex(0xc49a44), rowsRight);
        // Switches from crops to wheat at u = -0.05, the left edge of the track. Multiplying the
        // offset by pixelsPerU turns it into pixels, so the change takes one pixel at any
        // distance.
        float side = math::Clamp01(0.5f + (f.u + 0.05f) * f.pixelsPerU);
        Color c = Mix(left, right, side);
        if (f.u > -0.05f && f.u < 0.15f) c = Mix(c, Hex(0xcfb084), track);
        // Blends towards a pale green at the far end: row 222 keeps 35% of the field colour, and
        // from row 342 on it is kept in full.
        c = Mix(Hex(0xa9c58a), c, 0.35f + 0.65f * haze);
        return WithAlpha(c, math::Clamp01(y - 222));
    });
    // A split-rail fence between the yard and the fields.
    for (float fx = 4; fx < kW; fx += 34) {
        // Posts go first so that the rails cross in front of them. They end at row 256, where the
        // faint strip below the fence lies as its shadow.
        FillRect(img, fx - 2.5f, 222, 5, 34, Hex(0x7a5a3a));
        FillRect(img, fx - 3.5f, 220, 7, 3, Hex(0x5e4430));
    }
    FillRect(img, 0, 228, kW, 4, Hex(0x8e6b46));
    FillRect(img, 0, 242, kW, 4, Hex(0x8e6b46));
    FillRect(img, 0, 256, kW, 3, Hex(0x5e7a3a, 0.45f));
}

// Alternates hill and tree row from far to near. A hill and its trees are given the same surface
// function, which keeps the trees on the crest, and the next hill then covers whatever reaches
// below its own crest. Swapping the order would leave distant trees standing in front of near
// ground.
void DrawOrchard(Image& img, Rng& rng) {
    Sky(img, Hex(0x8fd2f6), Hex(0xd8f0f9), Hex(0xf0f9fb), 200);
    Clouds(img, rng, 4, 30, 150, Hex(0xffffff, 0.85f));
    auto treeRow = [&](const std::function<float(float)>& ground, float size, float spacing,
                       float offset, Color crown, Color fruitA, Color fruitB, bool fallen) {
        // Runs past the right edge by one tree size, so a tree rooted just outside still shows the
        // part of its crown that reaches in.
        for (float tx = offset; tx < kW + size; tx += spacing) {
            // Shifts a tree by up to a tenth of the spacing either way, and sets its foot slightly
            // below the crest at the shifted x, so it stands in the grass on a slope too.
            float x = tx + rng.Range(-0.1f, 0.1f) * spacing, y = ground(x) + size * 0.15f;
            FillEllipse(img, x, y + size * 0.05f, size * 0.8f, size * 0.18f, Hex(0x2f5a2a, 0.3f));
            FillRect(img, x - size * 0.09f, y - size * 0.7f, size * 0.18f, size * 0.72f,
                     Hex(0x6b4a2b));
            FillEllipse(img, x, y - size * 1.05f, size * 0.68f, size * 0.6f,
                        Mix(crown, Color::Black(), 0.18f));
            FillEllipse(img, x - size * 0.04f, y - size * 1.1f, size * 0.62f, size * 0.53f, crown);
            FillEllipse(img, x - size * 0.2f, y - size * 1.25f, size * 0.3f, size * 0.24f,
                        Mix(crown, Color::White(), 0.16f));
            // Gives 5 to 7 fruits. Every third one, starting with the first, takes the second
            // colour: two of 5 or 6, three of 7.
            int fruits = 5 + rng.Below(3);
            for (int k = 0; k < fruits; ++k) {
                // At most half the size from the crown's centre, and flattened vertically by 0.85,
                // so the fruits stay within the crown, whose radii are 0.68 and 0.6 of the size.
                float a = rng.Range(0, 2 * kPi), d = rng.Range(0.2f, 0.5f) * size;
                FillEllipse(img, x + d * std::cos(a), y - size * 1.05f + d * 0.85f * std::sin(a),
                            size * 0.075f, size * 0.075f, k % 3 == 0 ? fruitB : fruitA);
            }
            if (fallen)
                for (int k = 0; k < 2; ++k)
                    FillEllipse(img, x + rng.Range(-0.7f, 0.7f) * size,
                                y + rng.Range(0, 0.1f) * size, size * 0.07f, size * 0.06f,
                                k ? fruitA : fruitB);
        }
    };
    const Color red = Hex(0xd9453a), orange = Hex(0xf09a2e), yellow = Hex(0xf2cf4a);
    auto far = Hills(208, 10, 1, 0.5f, 5, 3), mid = Hills(300, 16, 1.2f, 2.1f, 6, 3.2f),
         near = Hills(430, 20, 0.9f, 4.0f, 8, 2.6f), front = Hills(580, 14, 1.1f, 1.0f, 6, 3.5f);
    // Each hill darkens within a short distance below its crest, and the next one starts light
    // again, so the crests read as separate hills.
    auto hill = [&](const std::function<float(float)>& surface, Color top, Color foot, float span) {
        // The crest is worked out once per column and reused for all pixels below it. There is one
        // entry per column of the picture, so the pass must stay between 0 and kW, or the lookup
        // by x would run past the end.
        std::vector<float> crest(static_cast<size_t>(kW));
        for (size_t x = 0; x < crest.size(); ++x) crest[x] = surface(static_cast<float>(x) + 0.5f);
        // One row above the highest crest, so the softened edge is not cut off.
        const int y0 = static_cast<int>(*std::min_element(crest.begin(), crest.end())) - 1;
        Paint(img, 0, y0, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
            float s = crest[static_cast<size_t>(x)];
            // Mix clamps its factor, so the ground keeps the foot colour beyond `span` rows. With
            // a span of 70, the halfway colour lies 35 rows below the crest. The alpha term
            // softens the crest over one pixel.
            return WithAlpha(Mix(top, foot, (y - s) / span), math::Clamp01(y - s + 0.5f));
        });
    };
    hill(far, Hex(0xbfe09a), Hex(0x8dbf6e), 70);
    treeRow(far, 14, 22, 4, Hex(0x5e9e50), red, orange, false);
    hill(mid, Hex(0xb8dd8c), Hex(0x7fb75f), 95);
    treeRow(mid, 26, 40, 12, Hex(0x4f9446), red, yellow, false);
    hill(near, Hex(0xacd780), Hex(0x71aa53), 120);
    treeRow(near, 40, 64, 22, Hex(0x438a3e), orange, red, true);
    hill(front, Hex(0x9ed073), Hex(0x62a24a), 140);
    // Mown stripes and a little grass texture in the foreground.
    Paint(img, 0, 560, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
        // Limits the mown stripes to the front hill. Its crest rises at most 14 + 6 rows above
        // 580, so starting at row 560 misses none of it.
        if (y < front(x)) return Color::Clear();
        FloorPoint f = Floor(x, y, 180, 420, 1);
        float s = StripeCover(f.u * 2.2f, 2.2f / f.pixelsPerU, 0.5f);
        return Hex(0xffffff, 0.07f * s);
    });
    Grass(img, rng, 220, 300, kH, Hex(0x3f7a34, 0.35f));
}

// Layers hedge, arch, lawn, beds and path. The arch consists of an opening, a trim and a ring of
// flowers that share the centre (180, 166), and the lawn and path start at row 236, just above its
// foot at 238. Moving the arch means changing all of these together.
void DrawGarden(Image& img, Rng& rng) {
    Sky(img, Hex(0x92d2f4), Hex(0xd8f0f9), Hex(0xeef8fb), 150);
    Clouds(img, rng, 3, 20, 90, Hex(0xffffff, 0.85f), 0.9f);
    // A clipped hedge along the back with an arch in it.
    Paint(img, 0, 96, static_cast<int>(kW), 240, [&](float x, float y) {
        // The absolute sine makes nine rounded bumps across the width, rising up to 5 pixels above
        // row 122.
        float top = 122 - 5 * std::fabs(std::sin(x / kW * kPi * 9));
        float cover = math::Clamp01(y - top + 0.5f);
        if (cover <= 0) return Color::Clear();
        Color c = Mix(Hex(0x3f7d3c), Hex(0x2c5f30), math::Clamp01((y - 130) / 110) * 0.7f);
        return WithAlpha(c, cover);
    });
    for (int i = 0; i < 420; ++i) {
        // These leaf specks come before the arch, because the view through the opening has to
        // cover the ones that fall inside it.
        float x = rng.Range(0, kW), y = rng.Range(128, 232), r = rng.Range(2.5f, 5.5f);
        FillEllipse(img, x, y, r, r * 0.8f, i % 2 ? Hex(0x5a9a4e, 0.35f) : Hex(0x1f4a26, 0.3f));
    }
    const std::vector<Vec2> opening = [] {
        // Runs from the lower left corner up over a half ellipse to the lower right: i = 0 gives
        // (154, 166), i = 8 the top at (180, 136) and i = 16 gives (206, 166).
        std::vector<Vec2> pts = {{154, 238}};
        for (int i = 0; i <= 16; ++i)
            pts.push_back({180 - 26 * std::cos(kPi * i / 16), 166 - 30 * std::sin(kPi * i / 16)});
        pts.push_back({206, 238});
        return pts;
    }();
    Paint(img, 150, 130, 210, 240, [&](float x, float y) {
        float cover = PolygonCoverage(opening, {x, y});
        // Pale sky down to row 214 and plain grass below; the divisor 78 is the height from the
        // arch's top at 136 to that row.
        Color beyond = y < 214 ? Mix(Hex(0xc8e8f6), Hex(0xe6f4f8), (y - 136) / 78) : Hex(0xa6d484);
        return WithAlpha(beyond, cover);
    });
    Fill(img, 146, 128, 214, 242, Hex(0xf6f2ea), [](float x, float y) {
        // Distance from the arch's centre above row 166 and from its middle line below it. Both
        // agree at row 166, so the curve runs into the straight sides without a step. The trim is
        // solid within 3 pixels of 30 and gone at 4.
        float d = y < 166 ? Vec2::Distance({x, y}, {180, 166}) : std::fabs(x - 180);
        return math::Clamp01(4.0f - std::fabs(d - 30));
    });
    for (int i = 0; i < 18; ++i) {
        // Angles from pi to 2 pi trace the upper half of the circle, because y grows downwards.
        // Dividing by 17 puts the first and last of the 18 flowers exactly at the ends.
        float a = kPi + kPi * i / 17.0f, rr = 30 + rng.Range(-3, 3);
        FillEllipse(img, 180 + rr * std::cos(a), 166 + rr * std::sin(a), 3.2f, 3.2f,
                    Hex(i % 3 ? 0xe5708a : 0xf5a3b5));
    }
    // The lawn, striped by the mower, runs down from the hedge.
    FillBelow(img, Level(236), Hex(0x93c86c), Hex(0x6eab4e));
    Paint(img, 0, 236, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
        FloorPoint f = Floor(x, y, 180, 200, 1);
        return Hex(0xffffff, 0.07f * StripeCover(f.u * 3, 3 / f.pixelsPerU, 0.5f));
    });
    // Flower beds either side of the path.
    const uint32_t flowers[] = {0xf06a8a, 0xffd24a, 0xb58cf0, 0xffffff, 0xff8a4a};
    auto bed = [&](float cx, float cy, float rx, float ry, int count) {
        // A larger blob set 3 pixels lower is painted first and shows as a green rim around the
        // soil. Each Blob call draws its own two phases, so the two outlines differ slightly.
        FillPolygon(img, Blob(cx, cy + 3, rx + 4, ry + 3, 0.05f, rng), Hex(0x5d8a3e));
        FillPolygon(img, Blob(cx, cy, rx, ry, 0.06f, rng), Hex(0x7a5a3e));
        for (int i = 0; i < count; ++i) {
            // The square root spreads the flowers evenly over the bed's area; a plain uniform
            // radius would crowd them at the centre. The factor 0.85 keeps their centres inside
            // the wavy outline, which never shrinks below 0.94 of the radius.
            float a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Next()) * 0.85f;
            float x = cx + rx * d * std::cos(a), y = cy + ry * d * std::sin(a);
            float s = 1.4f + 2.6f * (cy - 236) / (kH - 236);
            FillEllipse(img, x, y + s * 0.6f, s * 1.3f, s, Hex(0x3f7a34));
            FillEllipse(img, x, y, s, s, Hex(flowers[rng.Below(5)]));
        }
    };
    bed(60, 300, 48, 18, 36);
    bed(300, 300, 48, 18, 36);
    bed(40, 520, 60, 44, 70);
    bed(320, 520, 60, 44, 70);
    // The gravel path from the arch to the viewer, edged with stones.
    const std::vector<Vec2> path = {{164, 236}, {196, 236}, {290, kH}, {70, kH}};
    FillPolygon(img, {{160, 236}, {200, 236}, {300, kH}, {60, kH}}, Hex(0xb7a98f));
    FillPolygon(img, path, Hex(0xddd1b8));
    for (int i = 0; i < 900; ++i) {
        // The square root puts more gravel towards the viewer, in step with the path growing wider
        // there.
        float y = 236 + (kH - 236) * std::sqrt(rng.Next()), x = rng.Range(60, 300);
        // Drops points not fully inside, so no pebble is centred on the path's edge. Both
        // coordinates are already drawn by then, so the sequence stays the same.
        if (PolygonCoverage(path, {x, y}) < 1) continue;
        float s = 0.5f + 1.3f * (y - 236) / (kH - 236);
        FillEllipse(img, x, y, s, s * 0.8f, i % 3 ? Hex(0xb3a68e, 0.8f) : Hex(0xf4eee0, 0.9f));
    }
    // Clipped box balls along the path.
    for (float t : {0.18f, 0.45f}) {
        float y = 236 + (kH - 236) * t, s = 8 + 26 * t;
        for (float side : {-1.0f, 1.0f}) {
            // 20 + 120 * t lies a little outside the border, whose half-width runs from 20 at the
            // hedge to 120 at the bottom; the extra 0.9 * s moves the ball's centre out so that it
            // stands beside the path.
            float x = 180 + side * (20 + 120 * t + s * 0.9f);
            FillEllipse(img, x, y + s * 0.8f, s * 1.1f, s * 0.3f, Hex(0x2f5a2a, 0.35f));
            FillEllipse(img, x, y, s, s * 0.92f, Hex(0x3c7d3a));
            FillEllipse(img, x - s * 0.3f, y - s * 0.3f, s * 0.42f, s * 0.36f, Hex(0x5a9a4e));
        }
    }
}

// Puts the glow down before the rock, so walls and stalactites stand dark against it. Nearly
// everything here draws from rng, down to the phases of each rock's outline, so a new random
// element is best added at the end if the rest is to stay as it is.
void DrawCave(Image& img, Rng& rng) {
    Sky(img, Hex(0x231d30), Hex(0x3a3148), Hex(0x2a2232), 260);
    // Light from deep inside the cave.
    FillGlow(img, 190, 200, 230, 180, Hex(0x6fcfd8, 0.32f));
    FillGlow(img, 190, 210, 90, 70, Hex(0xb6f0f0, 0.25f));
    // Rock walls framing the chamber and stalactites from the roof.
    auto wall = [&](bool left) {
        std::vector<Vec2> pts;
        float edge = left ? 0 : kW;
        pts.push_back({edge, 0});
        for (int i = 0; i <= 16; ++i) {
            // The wall's inner edge is sampled every 28 rows down to row 448. Below row 260 it
            // draws back by a quarter of a pixel per row, 47 pixels at the last sample, which
            // opens up the floor.
            float y = i * 28.0f, reach = 70 + 40 * std::sin(i * 0.9f + (left ? 0 : 2)) +
                                         rng.Range(-14, 14) - (y > 260 ? (y - 260) * 0.25f : 0);
            // Keeps at least 4 pixels of rock, so the outline cannot cross over the picture's edge
            // and fold back on itself.
            reach = std::max(reach, 4.0f);
            pts.push_back({left ? reach : kW - reach, y});
        }
        pts.push_back({edge, 470});
        FillPolygon(img, pts, Hex(0x1e1828));
    };
    wall(true);
    wall(false);
    for (int i = 0; i < 14; ++i) {
        float x = rng.Range(20, kW - 20), len = rng.Range(24, 80), w = rng.Range(8, 18);
        // Starts 2 rows above the picture so that the top edge never shows. The two lower points
        // are 3 pixels apart and at different heights, which gives a blunt, uneven tip.
        FillPolygon(img, {{x - w, -2}, {x + w, -2}, {x + 2, len}, {x - 1, len * 0.9f}},
                    Hex(i % 2 ? 0x1e1828 : 0x2a2236));
    }
    // Uneven floor with rocks and slabs, smaller towards the back.
    FillBelow(img, Hills(262, 6, 2, 0.7f, 3, 5), Hex(0x4b4158), Hex(0x342b3e));
    Paint(img, 0, 262, static_cast<int>(kW), static_cast<int>(kH), [&](float x, float y) {
        // Bands get wider towards the viewer. The footprint below is the derivative of this root,
        // 0.7 / sqrt(y - 240); at row 340 it is 0.07 bands per pixel, about 14 pixels from one to
        // the next.
        float depth = 1.4f * std::sqrt(std::max(1.0f, y - 240));
        float v = depth + 0.3f * std::sin(x * 0.018f + y * 0.01f);
        return Hex(0x1e1828,
                   0.12f * StripeCover(v, 0.7f / std::sqrt(std::max(1.0f, y - 240)), 0.3f));
    });
    for (int i = 0; i < 26; ++i) {
        // One draw sets both row and size, so rocks lower in the picture are larger, from 7 to 27.
        float t = rng.Next(), y = 280 + (kH - 280) * t, s = 7 + 20 * t;
        // Odd rocks go to the left side and even ones to the right, which leaves the middle of the
        // floor open for the pool.
        float x = i % 2 ? rng.Range(-20, 110) : rng.Range(250, kW + 20);
        Color c = Mix(Hex(0x3d3449), Hex(0x564a64), rng.Next());
        FillEllipse(img, x + s * 0.2f, y + s * 0.55f, s * 1.5f, s * 0.35f, Hex(0x16121e, 0.45f));
        FillPolygon(img, Blob(x, y, s * 1.25f, s * 0.8f, 0.1f, rng, 20), c);
        FillPolygon(img, Blob(x - s * 0.25f, y - s * 0.3f, s * 0.7f, s * 0.35f, 0.1f, rng, 16),
                    Mix(c, Hex(0x8fd8e0), 0.14f));
    }
    // A still pool reflecting the glow.
    FillPolygon(img, Blob(200, 330, 70, 16, 0.08f, rng, 28), Hex(0x2f5f6e));
    FillEllipse(img, 196, 326, 44, 6, Hex(0x8fe0e8, 0.3f));
    // Crystal clusters with glints.
    auto cluster = [&](float cx, float cy, float s, Color colour) {
        FillGlow(img, cx, cy - s, s * 3, s * 2.4f, WithAlpha(colour, 0.35f));
        for (int k = 0; k < 5; ++k) {
            // The five crystals fan out from the middle one, k = 2, which stands almost upright
            // and is 1.4 times as tall; the others lean by a further 0.32 radians per place.
            float lean = (k - 2) * 0.32f + rng.Range(-0.1f, 0.1f);
            float h = s * (1.2f + rng.Range(0, 1.3f)) * (k == 2 ? 1.4f : 1.0f);
            float w = s * 0.32f, bx = cx + (k - 2) * s * 0.36f;
            // Unit vector along the crystal and its perpendicular. With no lean they are (0, -1),
            // upwards on the screen, and (1, 0).
            Vec2 dir{std::sin(lean), -std::cos(lean)}, side{-dir.y, dir.x};
            Vec2 base{bx, cy}, tip = base + dir * h, shoulder = base + dir * (h * 0.78f);
            std::vector<Vec2> body = {base - side * w, shoulder - side * w, tip,
                                      shoulder + side * w, base + side * w};
            FillPolygon(img, body, colour);
            // Repaints the half between the axis and the -side edge in a lighter tone over the
            // full body, so the crystal appears to have two facets.
            FillPolygon(img, {base, shoulder, tip, shoulder - side * w, base - side * w},
                        Mix(colour, Color::White(), 0.35f));
        }
        Sparkle(img, cx + s * 0.5f, cy - s * 2.2f, s * 0.35f, Hex(0xffffff, 0.95f));
    };
    cluster(40, 300, 14, Hex(0x7fd8e8));
    cluster(330, 250, 11, Hex(0xb58cf0));
    cluster(300, 560, 20, Hex(0x7fd8e8));
    cluster(52, 650, 18, Hex(0xb58cf0));
    cluster(120, 140, 8, Hex(0x9fe0f0));
    for (int i = 0; i < 26; ++i)
        Sparkle(img, rng.Range(10, kW - 10), rng.Range(20, kH - 20), rng.Range(1.5f, 3.5f),
                Hex(0xdff8ff, 0.8f));
}

// Paints an interior without random draws; rng is accepted so the signature matches the other
// painters. The variation between floorboards comes from CellNoise through Boards, so the
// generator's seed changes nothing here.
void DrawRoom(Image& img, Rng& rng) {
    (void)rng;
    const float floorY = 340;
    // Wallpaper: soft stripes with a small flower between them.
    Paint(img, 0, 0, static_cast<int>(kW), static_cast<int>(floorY), [&](float x, float y) {
        float s = StripeCover(x / 36, 1.0f / 36, 0.5f);
        Color c = Mix(Hex(0xf3e4c8), Hex(0xe8d5b2), s);
        // A four-petal motif on the light stripes, every other row offset.
        float cell = 36;
        // Zero at x = 27, 63 and so on: the middle of the light half of each 36-pixel stripe
        // period, since the darker colour fills the first 18 pixels.
        float lx = std::fmod(x + cell * 0.75f, cell) - cell / 2;
        float ly = std::fmod(y, cell) - cell / 2;
        // Folding with fabs lets two distances stand for four petals, centred 2.6 pixels left,
        // right, above and below the middle.
        float petals =
            std::min(std::hypot(std::fabs(lx) - 2.6f, ly), std::hypot(lx, std::fabs(ly) - 2.6f));
        float motif = math::Clamp01(2.3f - petals) * 0.6f;
        float centre = math::Clamp01(1.6f - std::hypot(lx, ly));
        c = Mix(c, Hex(0xd48f7e), motif);
        c = Mix(c, Hex(0xe8b95a), centre);
        return c;
    });
    // A window with curtains, and a small landscape in a frame.
    auto view = [&](int x0, int y0, int x1, int y1, float hill, float wave) {
        Paint(img, x0, y0, x1, y1, [=](float x, float y) {
            // The ground line waves up to 8 rows around `hill`. That row must lie below y0 and
            // more than 8 rows above y1, or one of the two divisions below reaches zero or turns
            // negative.
            float ground = hill - 8 * std::sin(x / wave);
            Color sky = Mix(Hex(0x8fd0f2), Hex(0xe0f3fb), (y - y0) / (hill - y0));
            Color grass = Mix(Hex(0x8cc56a), Hex(0x6aa84e), (y - ground) / (y1 - ground));
            return Mix(sky, grass, math::Clamp01(y - ground + 0.5f));
        });
    };
    // The white panel forms the frame, the view is painted inside it, and the two bars come after
    // the clouds so that they cross in front of the scene.
    FillRect(img, 196, 56, 128, 176, Hex(0xfaf7f0));
    view(206, 66, 314, 222, 190, 30);
    FillEllipse(img, 240, 110, 22, 8, Hex(0xffffff, 0.9f));
    FillEllipse(img, 252, 104, 14, 8, Hex(0xffffff, 0.9f));
    FillRect(img, 258, 66, 4, 156, Hex(0xfaf7f0));
    FillRect(img, 206, 142, 108, 4, Hex(0xfaf7f0));
    FillRect(img, 188, 230, 144, 8, Hex(0xe9e2d4));
    FillRect(img, 188, 238, 144, 3, Hex(0xc9bfae));
    for (bool left : {true, false}) {
        const float x0 = left ? 176 : 300;
        Paint(img, static_cast<int>(x0), 44, static_cast<int>(x0 + 44), 252, [=](float x, float y) {
            // Each curtain is gathered towards the wall, its inner edge slanting outwards.
            float slant = 12 * (y - 44) / 208;
            // Distance in pixels from the curtain's inner edge, positive on the cloth. From row 44
            // to row 252 the left edge moves from x = 220 to 208 and the right one from 300 to
            // 312.
            float edge = left ? x0 + 44 - slant - x : x - (x0 + slant);
            float cover = math::Clamp01(edge + 0.5f) * math::Clamp01(252 - y);
            float fold = 0.5f + 0.5f * std::sin(x * 0.45f);
            return WithAlpha(Mix(Hex(0xc0645a), Hex(0x9e4a44), fold * 0.6f), cover);
        });
    }
    FillRect(img, 168, 40, 184, 6, Hex(0x8a5a3a));
    FillEllipse(img, 168, 43, 5, 5, Hex(0x7a4a2e));
    FillEllipse(img, 352, 43, 5, 5, Hex(0x7a4a2e));
    // A shadow of the frame's size, 4 pixels to the right and down, painted before the frame
    // covers most of it.
    FillRect(img, 40, 100, 96, 74, Hex(0x5a3a22, 0.25f));
    FillRect(img, 36, 96, 96, 74, Hex(0x8a5a3a));
    view(43, 103, 125, 163, 146, 14);
    FillEllipse(img, 106, 118, 6, 6, Hex(0xfff0a0));
    // Skirting board, floorboards running away from the viewer, and a rug.
    FillRect(img, 0, floorY - 24, kW, 24, Hex(0xfaf6ee));
    FillRect(img, 0, floorY - 24, kW, 3, Hex(0xe0d6c4));
    FillRect(img, 0, floorY - 2, kW, 2, Hex(0xcbbfa9));
    Boards(img, floorY, 180, 120, false,
           {Hex(0xb8844f), Hex(0xc08c57), Hex(0xad7a46), Hex(0xb5814c)}, Hex(0x6e4a2a), 41);
    // Shadow under the skirting, from 35% at the wall to nothing 30 rows further down. The divisor
    // and the height of the painted area must stay equal, or the shadow would end in a visible
    // edge.
    Paint(img, 0, static_cast<int>(floorY), static_cast<int>(kW), static_cast<int>(floorY) + 30,
          [&](float, float y) { return Hex(0x4a3018, 0.35f * (1 - (y - floorY) / 30)); });
    const float rugTop = 468, rugBottom = 650, rugHalf = 0.3f;
    // The margins of 8 and 10 rows leave space for the fringes, which reach up to 7 pixels beyond
    // the rug's ends.
    Paint(img, 0, static_cast<int>(rugTop) - 8, static_cast<int>(kW),
          static_cast<int>(rugBottom) + 10, [&](float x, float y) {
              // Uses the same vanishing point as the floorboards, so the rug's sides run in line
              // with them; the two calls must change together.
              FloorPoint f = Floor(x, y, 180, 120, 1);
              // Half the width is fixed in floor units, so the rug widens towards the viewer. At
              // row 520, t is 400 and the half-width 0.3 * 400 = 120 pixels.
              float inX = (rugHalf - std::fabs(f.u)) * f.pixelsPerU;
              float inY = std::min(y - rugTop, rugBottom - y);
              // Fringes at the near and far ends.
              float fringe = (inY < 0 && inY > -7 && inX > 2)
                                 ? StripeCover(f.u * 60, 60 / f.pixelsPerU, 0.4f)
                                 : 0;
              float cover = math::Clamp01(std::min(inX, inY) + 0.5f);
              if (cover <= 0 && fringe <= 0) return Color::Clear();
              if (cover <= 0) return Hex(0xefe4c8, fringe * 0.9f);
              // Both run from 0 at the rug's middle to 1 at its edge, a sideways on the floor and
              // b along the screen rows.
              float a = std::fabs(f.u) / rugHalf,
                    b = std::fabs((y - rugTop) / (rugBottom - rugTop) * 2 - 1);
              Color c = Hex(0xb86a5a);
              // Bands are tested from the outside in, so the first match wins. With b = 0, a = 0.9
              // is the cream border and a = 0.8 the blue line; a + b = 0.5 falls in the blue
              // diamond and 0.3 in its cream centre.
              if (a > 0.84f || b > 0.82f)
                  c = Hex(0xefe4c8);
              else if (a > 0.76f || b > 0.72f)
                  c = Hex(0x4f6f94);
              else if (a + b < 0.62f)
                  c = a + b < 0.34f ? Hex(0xefe4c8) : Hex(0x4f6f94);
              return WithAlpha(c, cover);
          });
}

}  // namespace peekaro::shapeart::bg
