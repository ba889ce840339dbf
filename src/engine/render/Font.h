#pragma once
// Text in DejaVu Sans: line metrics, per-glyph advances and drawing runs of glyphs. Wrapping,
// alignment and markup belong to the interface's Text component, built on these calls.
//
//   Font& f = Font::Get(48);                      // pixel size; cached per size
//   float w = f.MeasureRun("Level 3");            // width in pixels
//   f.DrawRun(queue, "Level 3", {x, baselineY}, Color::White(), order);
//
// Glyphs are rasterised on first use into one texture per size. Positions are screen pixels,
// origin bottom left; the pen starts at `origin` on the baseline and moves right.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace peekaro {

struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;
    // Bitmap placement relative to the pen on the baseline, y up: left, bottom, size.
    Rect box;
    // Atlas texture coordinates; empty glyphs (space) have a zero box and draw nothing.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Font {
  public:
    // DejaVu Sans at `pixelSize` (clamped to 4..400).
    static Font& Get(int pixelSize);

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return metrics_.ascent; }
    float descent() const { return metrics_.descent; }  // positive
    float lineHeight() const { return metrics_.lineHeight; }

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right);
    // Advance width of a run including kerning (no wrapping; '\n' is not special).
    float MeasureRun(std::string_view utf8);
    // Draws the run; returns the pen position after it. `scale` draws bigger or smaller than
    // the rasterised size (used while a size tween runs); prefer Get(size) for crisp text.
    Vec2 DrawRun(RenderQueue& queue, std::string_view utf8, Vec2 origin, Color color,
                 DrawOrder order, float scale = 1.0f);

    const std::shared_ptr<Texture>& texture() const { return atlas_; }

    explicit Font(int pixelSize);  // use Get

  private:
    void Grow();
    int pixelSize_;
    struct Metrics {
        float ascent, descent, lineHeight;
    } metrics_{};
    std::shared_ptr<Texture> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(char32_t codepoint);

}  // namespace peekaro
