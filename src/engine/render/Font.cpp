/*
 * Turns UTF-8 text into textured quads, using one cached Font per pixel size, each with its own
 * glyph atlas. DrawRun and MeasureRun decode the text and fetch each glyph through GetGlyph, which
 * renders it on first use, copies it into the atlas and stores its metrics and texture
 * coordinates. The atlas grows in height when it is full, which changes the coordinates of glyphs
 * already stored. Metrics, bitmaps and kerning come from the installed Rasterizer, with fixed
 * proportions and box glyphs when there is none.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/render/Rasterizer.h"

namespace peekaro {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPad = 1;

std::map<int, std::unique_ptr<Font>>& Fonts() {
    static std::map<int, std::unique_ptr<Font>> fonts;
    return fonts;
}

// Without a rasterizer every glyph is an outlined box of the usual proportions, so layout and
// tests still see sensible widths and heights.
GlyphBitmap FallbackGlyph(int px, char32_t cp) {
    GlyphBitmap g;
    g.advance = std::round(px * 0.6f);
    // Blanks keep their advance but have an empty image, so they take no atlas space and draw
    // nothing.
    if (cp == U' ' || cp == U'\t') return g;
    int w = std::max(2, static_cast<int>(px * 0.45f)), h = std::max(2, static_cast<int>(px * 0.7f));
    g.image = Image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                g.image.at(x, y) = {255, 255, 255, 255};
    g.bearingX = std::round(px * 0.07f);
    g.bearingY = static_cast<float>(h);
    return g;
}

}  // namespace

// Never fails: a byte that cannot start or complete a valid sequence becomes U+FFFD and decoding
// resumes at the very next byte. The overlong pair C0 80 therefore yields two U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // The second test catches a sequence cut off by the end of the text, so the loop below
        // cannot read past it.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 continuation
        // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point each length may encode; anything lower is an overlong form and
        // is rejected.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Does not check its input: the caller must pass a code point up to U+10FFFF that is not a
// surrogate.
std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

Font& Font::Get(int pixelSize) {
    // Sizes outside 4..400 share the font of the nearest limit. Fonts are never dropped from the
    // map, so the returned reference stays valid.
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto& slot = Fonts()[pixelSize];
    if (!slot) slot = std::make_unique<Font>(pixelSize);
    return *slot;
}

Font::Font(int pixelSize) : pixelSize_(pixelSize) {
    std::optional<FontMetrics> m;
    // Metrics are read once here, so a Rasterizer installed later does not change fonts that
    // already exist.
    if (Rasterizer* r = Rasterizer::Installed()) m = r->TextMetrics(pixelSize);
    if (m)
        metrics_ = {m->ascent, m->descent, m->lineHeight};
    else
        metrics_ = {std::round(pixelSize * 0.93f), std::round(pixelSize * 0.24f),
                    std::round(pixelSize * 1.17f)};
    int h = std::clamp(pixelSize * 8, 128, 1024);
    atlas_ = Texture::Create(Image(kAtlasWidth, h), fmt::format("glyphs {}px", pixelSize));
}

void Font::Grow() {
    const Image& old = atlas_->image();
    Image bigger(old.width(), old.height() * 2);
    bigger.Blit(old, 0, 0);
    atlas_->mutableImage() = std::move(bigger);
    atlas_->MarkChanged();
    // Only the height doubles, so u stays right while v must be halved: row 64 of 128 is 0.5, but
    // of 256 it is 0.25.
    for (auto& [cp, g] : glyphs_) {
        g.v0 /= 2;
        g.v1 /= 2;
    }
}

const Glyph& Font::GetGlyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;

    std::optional<GlyphBitmap> bitmap;
    if (Rasterizer* r = Rasterizer::Installed()) bitmap = r->RenderGlyph(pixelSize_, cp);
    if (!bitmap) bitmap = FallbackGlyph(pixelSize_, cp);

    Glyph g;
    g.codepoint = cp;
    g.advance = bitmap->advance;
    const Image& img = bitmap->image;
    if (!img.empty()) {
        // The row is full; move down by its tallest glyph plus a gap so neighbours do not bleed
        // into each other.
        if (penX_ + img.width() + kPad > kAtlasWidth) {
            penX_ = kPad;
            penY_ += rowHeight_ + kPad;
            rowHeight_ = 0;
        }
        while (penY_ + img.height() + kPad > atlas_->height() && atlas_->height() < 8192) Grow();
        // A glyph that fails this keeps a zero-width box: it still advances the pen but is not
        // drawn. It is cached like the others, so the warning appears once per glyph and font.
        if (img.width() + 2 * kPad <= kAtlasWidth &&
            penY_ + img.height() + kPad <= atlas_->height()) {
            atlas_->mutableImage().Blit(img, penX_, penY_);
            atlas_->MarkChanged();
            const float tw = static_cast<float>(atlas_->width()),
                        th = static_cast<float>(atlas_->height());
            g.u0 = penX_ / tw;
            g.v0 = penY_ / th;
            g.u1 = (penX_ + img.width()) / tw;
            g.v1 = (penY_ + img.height()) / th;
            // The box is relative to the pen on the baseline with y up, so its y is the bitmap's
            // bottom edge. A bearingY of 7 with a height of 7 puts the glyph right on the
            // baseline.
            g.box = {bitmap->bearingX, bitmap->bearingY - img.height(),
                     static_cast<float>(img.width()), static_cast<float>(img.height())};
            penX_ += img.width() + kPad;
            rowHeight_ = std::max(rowHeight_, img.height());
        } else {
            log::Warning("Font: glyph U+{:04X} at {}px does not fit the glyph atlas",
                         static_cast<uint32_t>(cp), pixelSize_);
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    // Packs the ordered pair into one key, left in the upper 32 bits, so "AV" and "VA" are cached
    // apart.
    uint64_t k = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(k);
    if (it != kerning_.end()) return it->second;
    float v = 0;
    if (Rasterizer* r = Rasterizer::Installed()) v = r->Kerning(pixelSize_, left, right);
    kerning_.emplace(k, v);
    return v;
}

// Gives the width at scale 1. Measuring also renders missing glyphs into the atlas, so it is not
// free of side effects.
float Font::MeasureRun(std::string_view utf8) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (prev) w += Kerning(prev, cp);
        w += GetGlyph(cp).advance;
        prev = cp;
    }
    return w;
}

Vec2 Font::DrawRun(RenderQueue& queue, std::string_view utf8, Vec2 origin, Color color,
                   DrawOrder order, float scale) {
    // At scale 1 the origin is snapped to whole units so glyph bitmaps are not blurred by starting
    // between pixels.
    Vec2 pen = scale == 1.0f ? Vec2{std::round(origin.x), std::round(origin.y)} : origin;
    char32_t prev = 0;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    std::vector<Vertex> verts;
    std::vector<int> idx;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (prev) pen.x += Kerning(prev, cp) * scale;
        const Glyph& g = GetGlyph(cp);
        if (g.box.width > 0) {
            float x0 = pen.x + g.box.x * scale, y0 = pen.y + g.box.y * scale;
            float x1 = x0 + g.box.width * scale, y1 = y0 + g.box.height * scale;
            int base = static_cast<int>(verts.size());
            // The bitmap's first row is its top while y points up, so the lower corners take v1
            // and the upper ones v0.
            verts.push_back({{x0, y0}, color, {g.u0, g.v1}});
            verts.push_back({{x1, y0}, color, {g.u1, g.v1}});
            verts.push_back({{x1, y1}, color, {g.u1, g.v0}});
            verts.push_back({{x0, y1}, color, {g.u0, g.v0}});
            for (int i : kQuad) idx.push_back(base + i);
        }
        pen.x += g.advance * scale;
        prev = cp;
    }
    if (!verts.empty()) {
        // A glyph added mid-run may have grown the atlas; take the final coordinates.
        size_t q = 0;
        for (char32_t cp : DecodeUtf8(utf8)) {
            const Glyph& g = glyphs_.at(cp);
            // Must be the same test as in the first pass, or q would drift from the quads it
            // updates.
            if (g.box.width > 0) {
                verts[q * 4 + 0].uv = {g.u0, g.v1};
                verts[q * 4 + 1].uv = {g.u1, g.v1};
                verts[q * 4 + 2].uv = {g.u1, g.v0};
                verts[q * 4 + 3].uv = {g.u0, g.v0};
                ++q;
            }
        }
        queue.SubmitTriangles(atlas_, verts, idx, order);
    }
    // The pen after the last advance, where a following run can continue.
    return pen;
}

}  // namespace peekaro
