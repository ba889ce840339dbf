/*
 * Breaks a label's text into lines of styled segments and draws them inside the element's
 * rectangle. Layout does the measuring in pixels at a given scale, and both GetPreferredSize and
 * Draw build on it, the first at one pixel per unit without wrapping and the second at the
 * element's scale on screen. Draw then drops lines that do not fit, places the block by its
 * alignment and hands each segment to the font of its size. Measuring and drawing must choose
 * fonts through PixelSize with the same scale, or the widths would not match the glyphs.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Font.h"

namespace peekaro::ui {

namespace {

// Never returns less than 1, so tiny text still asks for a usable font: 40 units at 0.01 would
// round to 0.
int PixelSize(float size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

// One decoded character with the index of its run; advance already includes the kerning towards
// the character before it.
struct Glyphs {
    char32_t cp;
    int run;
    float advance;
};

}  // namespace

// Relies on the enumerators running row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1
// gives 0.5 across and 7 / 3 = 2 gives 1 down.
Vec2 AnchorShares(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

std::vector<Text::Line> Text::Layout(float pixelsPerUnit, float maxWidthPixels) const {
    TextStyle base;
    base.color = color;
    base.size = static_cast<float>(fontSize);
    std::vector<TextRun> runs =
        richText ? ParseRichText(text, base) : std::vector<TextRun>{{text, base}};

    std::vector<Glyphs> glyphs;
    for (size_t r = 0; r < runs.size(); ++r) {
        Font& font = Font::Get(PixelSize(runs[r].style.size, pixelsPerUnit));
        // Starting each run at zero means no kerning across a style change, where the fonts may
        // differ.
        char32_t prev = 0;
        for (char32_t cp : DecodeUtf8(runs[r].text)) {
            float adv = cp == U'\n' ? 0 : font.GetGlyph(cp).advance;
            if (prev && cp != U'\n') adv += font.Kerning(prev, cp);
            glyphs.push_back({cp, static_cast<int>(r), adv});
            prev = cp == U'\n' ? 0 : cp;
        }
    }

    // Greedy breaking at spaces; a word longer than the line breaks where it overflows.
    std::vector<std::pair<size_t, size_t>> spans;
    // Zero still wraps; only a negative width turns wrapping off.
    bool wrap = maxWidthPixels >= 0;
    size_t start = 0, lastSpace = SIZE_MAX;
    float width = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        char32_t cp = glyphs[i].cp;
        if (cp == U'\n') {
            spans.push_back({start, i});
            start = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // With advances of 10 and a limit of 35, "aa bb" reaches 30 after the space; the first b
        // would make 40, so the line ends before the space and b starts the next one. Spaces
        // themselves never cause a break, and i > start puts at least one character on each
        // wrapped line.
        if (wrap && cp != U' ' && width + glyphs[i].advance > maxWidthPixels && i > start) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                spans.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                spans.push_back({start, i});
                start = i;
            }
            lastSpace = SIZE_MAX;
            width = 0;
            // The part of the word already passed moves to the new line, so its width is counted
            // again.
            for (size_t j = start; j < i; ++j) width += glyphs[j].advance;
        }
        width += glyphs[i].advance;
        if (cp == U' ') lastSpace = i;
    }
    // The last line is added even when empty, so text ending in a line break gets a blank final
    // line.
    spans.push_back({start, glyphs.size()});

    std::vector<Line> lines;
    Font& baseFont = Font::Get(PixelSize(base.size, pixelsPerUnit));
    for (auto [b, e] : spans) {
        Line line;
        while (e > b && glyphs[e - 1].cp == U' ') --e;  // trailing spaces do not count
        float pen = 0, ascent = 0, advance = 0;
        for (size_t i = b; i < e;) {
            int run = glyphs[i].run;
            Segment seg;
            seg.style = runs[static_cast<size_t>(run)].style;
            seg.x = pen;
            for (; i < e && glyphs[i].run == run; ++i) {
                seg.text += EncodeUtf8(glyphs[i].cp);
                seg.width += glyphs[i].advance;
            }
            pen += seg.width;
            Font& f = Font::Get(PixelSize(seg.style.size, pixelsPerUnit));
            // The tallest run sets the ascent and height of the whole line, which keeps mixed
            // sizes on one baseline.
            ascent = std::max(ascent, f.ascent());
            advance = std::max(advance, f.lineHeight());
            line.segments.push_back(std::move(seg));
        }
        // A blank line has no run to measure, so the label's own font gives it its height.
        if (line.segments.empty()) {
            ascent = baseFont.ascent();
            advance = baseFont.lineHeight();
        }
        line.width = pen;
        line.ascent = ascent;
        line.height = advance * lineSpacing;
        lines.push_back(std::move(line));
    }
    return lines;
}

// At a scale of 1, pixels and reference units are the same, so the result needs no conversion.
Vec2 Text::GetPreferredSize() {
    if (text.empty()) return {0, 0};
    float w = 0, h = 0;
    for (const Line& l : Layout(1.0f, -1.0f)) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w, h};
}

void Text::Draw(RenderQueue& queue, const UiNode& node) {
    if (text.empty()) return;
    Color base = DrawColor(node);
    if (base.a <= 0) return;
    float scale = node.toScreen.UniformScale();
    if (scale <= 0) return;
    const Rect& r = node.localRect;
    float boxW = r.width * scale, boxH = r.height * scale;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = Layout(scale, wrap ? boxW : -1.0f);

    float total = 0;
    for (const Line& l : lines) total += l.height;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            // The half pixel of tolerance keeps rounding from dropping a line that just fits. In a
            // box 100 high with lines of 40, two lines stay and the total becomes 80.
            if (used + lines[keep].height > boxH + 0.5f) break;
            used += lines[keep].height;
        }
        lines.resize(keep);
        total = used;
    }
    Vec2 shares = AnchorShares(alignment);
    // Text stays upright: it is placed at the element's top-left corner on screen.
    Vec2 topLeft = node.toScreen.Apply({r.xMin(), r.yMax()});
    // Screen y grows upwards, so the free space is subtracted: with 20 left over, middle alignment
    // starts 10 below the top. An overflowing block makes the difference negative and starts above
    // the box.
    float y = topLeft.y - (boxH - total) * shares.y;
    for (const Line& line : lines) {
        float baseline = y - line.ascent;
        float x0 = topLeft.x + (boxW - line.width) * shares.x;
        for (const Segment& seg : line.segments) {
            Color c = base;
            if (seg.style.colored) {
                const Color& t = seg.style.color;
                Color tint = this->tint();
                // A tag's colour replaces the label's but still takes the tint, and its alpha is
                // multiplied by the label's, so coloured words fade with the rest.
                c = {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * base.a};
            }
            Font& font = Font::Get(PixelSize(seg.style.size, scale));
            // Whole-pixel origins keep the glyphs aligned to the pixel grid.
            Vec2 origin{std::round(x0 + seg.x), std::round(baseline)};
            font.DrawRun(queue, seg.text, origin, c, DrawOrder{});
            // No bold face ships: a second pass one pixel over thickens the strokes.
            if (seg.style.bold) font.DrawRun(queue, seg.text, origin + Vec2{1, 0}, c, DrawOrder{});
        }
        y -= line.height;
    }
}

}  // namespace peekaro::ui
