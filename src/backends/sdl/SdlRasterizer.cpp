// Emoji, text glyphs and PNG files through SDL_ttf and SDL_image. Installed as the render
// module's rasterizer when this library loads; fonts open on first use.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprites.h"

namespace peekaro {

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Noto Color Emoji is a bitmap font whose only strike is 109 px; other sizes are scaled copies.
constexpr int kEmojiPointSize = 109;

// An environment variable that is set but empty counts as unset.
const char* FontPath(const char* envName, const char* fallback) {
    const char* env = std::getenv(envName);
    return env && *env ? env : fallback;
}

// Copies a surface into an Image, or returns nothing for a null surface or a failed conversion.
// The caller keeps ownership of the surface passed in and must free it; only the converted copy is
// freed here.
std::optional<Image> ToImage(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may be larger than width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// Opens fonts lazily and keeps them until destruction. Failed opens are remembered as well, so a
// missing font is logged once and not on every glyph.
class SdlRasterizer : public Rasterizer {
  public:
    ~SdlRasterizer() override {
        if (emoji_) TTF_CloseFont(emoji_);
        // A size that failed to open is stored as null, hence the check.
        for (auto& [size, font] : text_)
            if (font) TTF_CloseFont(font);
    }

    std::optional<Image> RenderEmoji(std::string_view utf8) override {
        TTF_Font* font = EmojiFont();
        if (!font) return std::nullopt;
        std::string text(utf8);
        // A single code point the font lacks would come out as a blank box.
        std::u32string cps = DecodeUtf8(text);
        // Only single code points are checked. Sequences, such as an emoji with a modifier, go to
        // SDL_ttf as they are.
        if (cps.size() == 1 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cps[0])))
            return std::nullopt;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            log::Warning("Emoji '{}' could not be drawn: {}", text, TTF_GetError());
            return std::nullopt;
        }
        auto img = ToImage(s);
        SDL_FreeSurface(s);
        // The height check also keeps Scale from dividing by zero.
        if (img && img->height() != Sprites::kEmojiPixels && img->height() > 0) img = Scale(*img);
        return img;
    }

    bool EmojiAvailable() override { return EmojiFont() != nullptr; }

    std::optional<FontMetrics> TextMetrics(int px) override {
        TTF_Font* f = TextFont(px);
        if (!f) return std::nullopt;
        // SDL_ttf gives the descent as a negative number below the baseline; FontMetrics gets it
        // with the sign turned.
        return FontMetrics{static_cast<float>(TTF_FontAscent(f)),
                           static_cast<float>(-TTF_FontDescent(f)),
                           static_cast<float>(TTF_FontLineSkip(f))};
    }

    std::optional<GlyphBitmap> RenderGlyph(int px, char32_t cp) override {
        TTF_Font* f = TextFont(px);
        if (!f) return std::nullopt;
        Uint32 c = static_cast<Uint32>(cp);
        // A missing character is replaced by U+FFFD, or by a question mark if the font lacks that
        // too. The metrics and the drawing below both use the replacement.
        if (!TTF_GlyphIsProvided32(f, c)) c = TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?';
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
            return std::nullopt;
        GlyphBitmap g;
        g.advance = static_cast<float>(advance);
        // A glyph without ink, such as a space, still moves the pen: it returns its advance and no
        // image. The later failures also return the advance alone, so the text layout holds.
        if (maxx <= minx || maxy <= miny) return g;  // blank
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
        if (!s) return g;
        auto full = ToImage(s);
        SDL_FreeSurface(s);
        if (!full) return g;
        // The rendered surface spans the whole line; keep only the inked box.
        int x0 = full->width(), y0 = full->height(), x1 = -1, y1 = -1;
        // Finds the smallest box around pixels with any alpha. x1 stays -1 if there are none.
        for (int y = 0; y < full->height(); ++y)
            for (int x = 0; x < full->width(); ++x)
                if (full->at(x, y).a) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return g;
        Image cropped(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Rgba8 p = full->at(x, y);
                // Only the alpha is kept, with white as the colour, so that a tint gives exactly
                // the tint's colour.
                cropped.at(x - x0, y - y0) = {255, 255, 255, p.a};
            }
        g.image = std::move(cropped);
        g.bearingX = static_cast<float>(x0);
        // Distance from the baseline up to the top inked row. With an ascent of 30 and the first
        // ink in row 8, it is 22.
        g.bearingY = static_cast<float>(TTF_FontAscent(f) - y0);
        return g;
    }

    float Kerning(int px, char32_t left, char32_t right) override {
        TTF_Font* f = TextFont(px);
        if (!f) return 0;
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right));
    }

    std::optional<Image> LoadPng(const std::string& path, std::string& error) override {
        InitImage();
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            error = IMG_GetError();
            return std::nullopt;
        }
        auto img = ToImage(s);
        SDL_FreeSurface(s);
        // Here the file was read but the conversion failed, so the message comes from SDL instead
        // of SDL_image.
        if (!img) error = SDL_GetError();
        return img;
    }

    bool SavePng(const Image& image, const std::string& path, std::string& error) override {
        InitImage();
        // The surface borrows the image's pixels without copying, so the image must outlive it;
        // freeing the surface leaves them alone. The const_cast is needed only for SDL's
        // signature, as saving just reads them.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Rgba8*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
            SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        int rc = IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        if (rc != 0) error = IMG_GetError();
        return rc == 0;
    }

  private:
    static bool InitTtf() {
        // TTF_Init counts its calls, so it is skipped when the library is already running.
        if (TTF_WasInit()) return true;
        if (TTF_Init() != 0) {
            log::Error("SDL_ttf could not start: {}", TTF_GetError());
            return false;
        }
        return true;
    }
    void InitImage() {
        if (!imageInit_) IMG_Init(IMG_INIT_PNG);
        imageInit_ = true;
    }

    TTF_Font* EmojiFont() {
        // After a failure this returns null straight away, without another attempt or log line.
        if (emoji_ || emojiFailed_) return emoji_;
        const char* path = FontPath("PEEKARO_EMOJI_FONT", kEmojiFont);
        if (InitTtf()) emoji_ = TTF_OpenFont(path, kEmojiPointSize);
        if (!emoji_) {
            log::Error("Emoji font '{}' could not be opened: {}", path, TTF_GetError());
            emojiFailed_ = true;
        }
        return emoji_;
    }

    // Each pixel size gets a font of its own, opened on first request. The result goes into the
    // map even when null, which stops further attempts at that size.
    TTF_Font* TextFont(int px) {
        auto it = text_.find(px);
        if (it != text_.end()) return it->second;
        TTF_Font* f = nullptr;
        const char* path = FontPath("PEEKARO_TEXT_FONT", kTextFont);
        if (InitTtf()) f = TTF_OpenFont(path, px);
        if (!f)
            log::Error("Text font '{}' at {}px could not be opened: {}", path, px, TTF_GetError());
        else
            TTF_SetFontKerning(f, 1);
        text_[px] = f;
        return f;
    }

    // Scales to the emoji height with a box filter (the font's strike is 136 x 128).
    static Image Scale(const Image& src) {
        const int h = Sprites::kEmojiPixels;
        // Keeps the aspect ratio: for a target height of 64, a 136 x 128 source becomes 68 wide.
        // Very narrow sources still get one column.
        const int w = std::max(1, src.width() * h / src.height());
        Image out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Each output pixel covers a box of source pixels. From 136 to 68 columns, x = 1
                // covers columns 2 and 3. The max keeps the box at least one pixel wide when the
                // image is enlarged.
                int sx0 = x * src.width() / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width() / w);
                int sy0 = y * src.height() / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height() / h);
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int sy = sy0; sy < sy1; ++sy)
                    for (int sx = sx0; sx < sx1; ++sx) {
                        Rgba8 p = src.at(sx, sy);
                        // Colours are weighted by alpha, so transparent pixels do not darken the
                        // edges. One opaque red and one clear black pixel give full red with alpha
                        // 127, not half red.
                        r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                        ++n;
                    }
                out.at(x, y) = a > 0
                                   ? Rgba8{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a),
                                           static_cast<uint8_t>(b / a), static_cast<uint8_t>(a / n)}
                                   : Rgba8{};
            }
        return out;
    }

    TTF_Font* emoji_ = nullptr;
    bool emojiFailed_ = false;
    bool imageInit_ = false;
    // Fonts by pixel size; null marks a size that could not be opened.
    std::map<int, TTF_Font*> text_;
};

}  // namespace

// Hands ownership of a new rasterizer to the render module. No font is opened here.
void InstallSdlRasterizer() {
    Rasterizer::Install(std::make_unique<SdlRasterizer>());
}

}  // namespace peekaro
