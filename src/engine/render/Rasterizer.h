#pragma once
// What the render module needs from a font and image library: emoji pictures, text glyphs and
// PNG files. The SDL backend installs one built on SDL_ttf and SDL_image when its library is
// loaded; without one (a program that links no backend) emoji and text fall back to plain
// placeholder shapes with the same metrics, and a warning is logged once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace peekaro {

struct FontMetrics {
    float ascent = 0;      // pixels above the baseline
    float descent = 0;     // pixels below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

struct GlyphBitmap {
    Image image;         // white, coverage in alpha; empty for blanks
    float advance = 0;   // pen movement in pixels
    float bearingX = 0;  // from the pen to the bitmap's left edge
    float bearingY = 0;  // from the baseline up to the bitmap's top edge
};

class Rasterizer {
  public:
    virtual ~Rasterizer() = default;
    // A colour emoji for the UTF-8 sequence, kEmojiPixels high; empty when the font lacks it.
    virtual std::optional<Image> RenderEmoji(std::string_view utf8) = 0;
    // False when the emoji font cannot be opened at all (then emoji fall back to discs).
    virtual bool EmojiAvailable() { return true; }
    // DejaVu Sans at `pixelSize`.
    virtual std::optional<FontMetrics> TextMetrics(int pixelSize) = 0;
    virtual std::optional<GlyphBitmap> RenderGlyph(int pixelSize, char32_t codepoint) = 0;
    virtual float Kerning(int pixelSize, char32_t left, char32_t right) = 0;
    virtual std::optional<Image> LoadPng(const std::string& path, std::string& error) = 0;
    virtual bool SavePng(const Image& image, const std::string& path, std::string& error) = 0;

    static void Install(std::unique_ptr<Rasterizer> rasterizer);
    static Rasterizer* Installed();  // null when none
};

}  // namespace peekaro
