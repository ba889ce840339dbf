/*
 * Resolves string keys to sprites and remembers each success. TryGet looks in the cache, then Make
 * chooses by the form of the key: emoji, shape, a registered source, and last a PNG path. Emoji
 * and shapes are packed into the shared atlas, while pictures from sources and PNG files get a
 * texture of their own. Failures travel back as an empty optional with a reason and are not
 * cached, so the next request tries again; Get turns them into a logged error and a placeholder.
 */
#include "engine/render/Sprites.h"

#include <charconv>
#include <filesystem>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShapeArt.h"
#include "private/Atlas.h"

namespace peekaro {

namespace {

// The state behind all the functions here, created on first use by Lib().
struct Library {
    std::unordered_map<std::string, Sprite> cache;
    // Emoji and small shapes share pages, so a scene of emoji props and interface art batches.
    std::unique_ptr<Atlas> atlas = std::make_unique<Atlas>("sprite atlas");
    // Limits the missing-font warning to one until ClearCache resets it.
    bool warnedNoRasterizer = false;
    // By prefix, in the order they were added.
    std::vector<std::pair<std::string, Sprites::Source>> sources;
};

Library& Lib() {
    static Library lib;
    return lib;
}

// Empty pieces are kept, so the result has at least one element and parts[0] can be read without a
// check. "panel::#fff" gives "panel", "" and "#fff", which lets a key skip a parameter. The pieces
// are views into `s` and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        out.push_back(
            s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::optional<float> ParseNumber(std::string_view s) {
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", and a NaN would slip through the range test in MakeShape, since its comparisons are
    // all false.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::string> EmojiUtf8(std::string_view hexList, std::string* error) {
    std::string utf8;
    if (hexList.empty()) {
        if (error) *error = "emoji key has no code point";
        return std::nullopt;
    }
    for (std::string_view part : Split(hexList, '-')) {
        uint32_t cp = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), cp, 16);
        // Surrogates and values above 0x10FFFF have no valid UTF-8 form. A sequence such as
        // "1F1E9-1F1EA" is checked part by part and joined into one string.
        if (part.empty() || part.size() > 6 || ec != std::errc() ||
            ptr != part.data() + part.size() || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp == 0) {
            if (error) *error = fmt::format("'{}' is not a hexadecimal code point", part);
            return std::nullopt;
        }
        utf8 += EncodeUtf8(cp);
    }
    return utf8;
}

// The atlas decides where the picture lands, so the rect comes from its entry. With `ppu` equal to
// the picture's height the sprite is one world unit tall.
Sprite FromAtlas(const Image& image, std::string key, float ppu, SpriteBorder border = {}) {
    auto entry = Lib().atlas->Add(image);
    Sprite s;
    s.texture = entry.texture;
    s.rect = entry.rect;
    s.pixelsPerUnit = ppu;
    s.border = border;
    s.key = std::move(key);
    return s;
}

Sprite OwnTexture(Image image, std::string key, float ppu) {
    Sprite s;
    // The size must be read before the image is moved into the texture; likewise the key is moved
    // only after Create has used it.
    s.rect = {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
    s.texture = Texture::Create(std::move(image), key);
    s.pixelsPerUnit = ppu;
    s.key = std::move(key);
    return s;
}

// A stand-in disc for emoji when no font rasterizer is installed; same size as a real one.
Image EmojiPlaceholder(std::string_view utf8) {
    Image img = shapeart::Disc(Sprites::kEmojiPixels);
    uint32_t h = static_cast<uint32_t>(std::hash<std::string_view>{}(utf8));
    // Each channel takes seven bits of the hash plus 80, giving 80..207, so the discs are neither
    // very dark nor very bright, and one emoji keeps its colour throughout a run.
    Color tint = Color::FromRgba8(80 + (h & 0x7f), 80 + ((h >> 8) & 0x7f), 80 + ((h >> 16) & 0x7f));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8& p = img.at(x, y);
            Rgba8 t = Rgba8::From(tint);
            // Only the colour is replaced; the disc's own alpha keeps its soft edge.
            p = {t.r, t.g, t.b, p.a};
        }
    return img;
}

// `hex` points into the caller's key, so this must not outlive that text.
struct EmojiKey {
    std::string_view hex;  // the code points as written, for messages
    std::string utf8;
    int hue = 0;  // degrees to turn the colours by
};

// "HEX[-HEX...]", optionally followed by ":hue:DEGREES".
std::optional<EmojiKey> ParseEmojiKey(std::string_view rest, std::string* error) {
    const size_t colon = rest.find(':');
    EmojiKey key;
    // Without a colon, `colon` is npos and substr takes the whole text.
    key.hex = rest.substr(0, colon);
    auto utf8 = EmojiUtf8(key.hex, error);
    if (!utf8) return std::nullopt;
    key.utf8 = std::move(*utf8);
    if (colon == std::string_view::npos) return key;
    auto parts = Split(rest.substr(colon + 1), ':');
    if (parts[0] != "hue") {
        if (error)
            *error =
                fmt::format("unknown emoji modifier '{}' (only emoji:HEX:hue:DEGREES)", parts[0]);
        return std::nullopt;
    }
    // -1 stands for "not valid" and falls to the range test below. "hue:220" passes, while
    // "hue:360", "hue:" and "hue:220:1" are refused.
    int degrees = -1;
    if (parts.size() == 2 && !parts[1].empty() && parts[1].size() <= 3) {
        auto [ptr, ec] =
            std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), degrees);
        // from_chars stores the digits it did read, so "22x" would otherwise count as 22.
        if (ec != std::errc() || ptr != parts[1].data() + parts[1].size()) degrees = -1;
    }
    if (degrees < 0 || degrees > 359) {
        if (error)
            *error = fmt::format(
                "emoji hue expects whole degrees 0..359 after ':hue:', as in emoji:{}:hue:220",
                key.hex);
        return std::nullopt;
    }
    key.hue = degrees;
    return key;
}

std::optional<Sprite> MakeEmoji(std::string_view key, std::string* error) {
    auto parsed = ParseEmojiKey(key.substr(6), error);
    if (!parsed) return std::nullopt;
    Rasterizer* r = Rasterizer::Installed();
    std::optional<Image> image;
    // Without an emoji font the key still succeeds with a disc; an installed font that lacks the
    // picture makes it fail instead.
    if (!r || !r->EmojiAvailable()) {
        if (!Lib().warnedNoRasterizer) {
            log::Warning("Sprites: no emoji font; emoji are drawn as plain discs");
            Lib().warnedNoRasterizer = true;
        }
        image = EmojiPlaceholder(parsed->utf8);
    } else {
        image = r->RenderEmoji(parsed->utf8);
        if (!image || image->empty()) {
            if (error) *error = fmt::format("the emoji font has no picture for '{}'", parsed->hex);
            return std::nullopt;
        }
    }
    // The hue is turned before packing, so every hue of an emoji is a separate atlas picture,
    // cached under its own full key.
    shapeart::RotateHue(*image, parsed->hue);
    // Using the height as pixels per unit makes an emoji one world unit tall, whatever size the
    // font rendered.
    return FromAtlas(*image, std::string(key), static_cast<float>(image->height()));
}

std::optional<Sprite> MakeShape(std::string_view key, std::string* error) {
    auto parts = Split(key.substr(6), ':');
    const std::string_view kind = parts[0];
    auto fail = [&](std::string what) -> std::optional<Sprite> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    // A missing or empty parameter gives the fallback; one that cannot be parsed or is out of
    // range gives nullopt, which the callers report as an error.
    auto number = [&](size_t i, float fallback, float lo, float hi) -> std::optional<float> {
        if (i >= parts.size() || parts[i].empty()) return fallback;
        auto v = ParseNumber(parts[i]);
        if (!v || *v < lo || *v > hi) return std::nullopt;
        return v;
    };
    auto color = [&](size_t i, Color fallback) -> std::optional<Color> {
        if (i >= parts.size() || parts[i].empty()) return fallback;
        return ParseHexColor(parts[i]);
    };
    std::string k(key);
    if (kind == "rect") {
        if (parts.size() > 1) return fail("shape:rect takes no parameters");
        Sprite s = FromAtlas(Image(16, 16, {255, 255, 255, 255}), k, 16);
        s.solid = true;
        return s;
    }
    if (kind == "circle") {
        if (parts.size() > 1) return fail("shape:circle takes no parameters");
        Sprite s = FromAtlas(shapeart::Disc(128), k, 128);
        s.shape = SpriteShape::Circle;
        return s;
    }
    if (kind == "ring") {
        auto t = number(1, 12, 1, 100);
        if (!t || parts.size() > 2)
            return fail("shape:ring expects a thickness in percent (1..100)");
        Sprite s = FromAtlas(shapeart::Ring(128, *t / 100.0f), k, 128);
        // As a mask a ring cuts the full disc, its hole included, because MaskOutline only follows
        // the outer circle.
        s.shape = SpriteShape::Circle;
        return s;
    }
    if (kind == "roundrect") {
        auto r = number(1, 24, 0, 64);
        if (!r || parts.size() > 2)
            return fail("shape:roundrect expects a radius in pixels (0..64)");
        // The border equals the radius, so 9-slice drawing stretches no part of the rounded
        // corners. A radius of 24 leaves 80 pixels in the middle, and 64 leaves none.
        Sprite s = FromAtlas(shapeart::RoundRect(128, 128, *r, Color::White(), {}, 0), k, 128,
                             {*r, *r, *r, *r});
        s.shape = SpriteShape::RoundedRect;
        s.cornerRadius = *r;
        return s;
    }
    if (kind == "panel") {
        auto r = number(1, 24, 0, 120);
        auto fill = color(2, Color::White());
        auto outline = color(3, Color::FromRgba8(0, 0, 0, 90));
        // The outline is 4 pixels wide by default only when the key reaches the outline field:
        // "panel:20:#fff" has none, "panel:20:#fff:#000" has 4.
        auto width = number(4, parts.size() > 3 ? 4 : 0, 0, 40);
        if (!r || !fill || !outline || !width || parts.size() > 5)
            return fail("shape:panel expects RADIUS[:#fill[:#outline[:WIDTH]]]");
        float b = *r + *width;
        // The picture holds two borders plus at least 8 pixels of middle to stretch. Radius 24
        // with width 4 gives b = 28 and a side of 56 + 8 = 64.
        int side = static_cast<int>(std::ceil(2 * b)) + 8;
        Sprite s = FromAtlas(shapeart::RoundRect(side, side, *r + *width, *fill, *outline, *width),
                             k, 100, {b, b, b, b});
        s.shape = SpriteShape::RoundedRect;
        s.cornerRadius = *r + *width;
        return s;
    }
    if (kind == "polygon" || kind == "star") {
        auto n = number(1, kind == "star" ? 5 : 6, 3, 64);
        if (!n || parts.size() > 2)
            return fail(fmt::format("shape:{} expects a count (3..64)", kind));
        // A fractional count is cut down, so 5.7 gives 5.
        int count = static_cast<int>(*n);
        Image img =
            kind == "star" ? shapeart::Star(128, count) : shapeart::RegularPolygon(128, count);
        return FromAtlas(img, k, 128);
    }
    if (kind == "gradient") {
        // Both colours are required, and this test must come before parts[1] and parts[2] are
        // read.
        if (parts.size() < 3 || parts.size() > 4)
            return fail("shape:gradient expects #top:#bottom[:h]");
        auto a = ParseHexColor(parts[1]), b = ParseHexColor(parts[2]);
        bool horizontal = parts.size() == 4 && parts[3] == "h";
        if (!a || !b || (parts.size() == 4 && !horizontal))
            return fail("shape:gradient expects two colours like #87ceeb and an optional h");
        Image img(128, 128);
        shapeart::Gradient(img, *a, *b, horizontal);
        return FromAtlas(img, k, 128);
    }
    return fail(fmt::format(
        "unknown shape '{}' (rect, circle, ring, roundrect, panel, polygon, star, gradient)",
        kind));
}

std::optional<Sprite> Make(std::string_view key, std::string* error) {
    // The built-in prefixes are tested first, so a source registered as "emoji" or "shape" is not
    // reached.
    if (key.starts_with("emoji:")) return MakeEmoji(key, error);
    if (key.starts_with("shape:")) return MakeShape(key, error);
    for (const auto& [prefix, source] : Lib().sources) {
        // The colon must follow the prefix directly: "bg" takes "bg:meadow" but not "bgx:meadow".
        // The length test keeps the index within the key.
        if (key.size() <= prefix.size() || !key.starts_with(prefix) || key[prefix.size()] != ':')
            continue;
        auto picture = source(key.substr(prefix.size() + 1), error);
        if (!picture) return std::nullopt;
        return OwnTexture(std::move(picture->image), std::string(key), picture->pixelsPerUnit);
    }
    // Sources come before this test, so "bg:a.png" goes to a source named "bg" and is not looked
    // up as a file.
    if (key.size() > 4 && (key.ends_with(".png") || key.ends_with(".PNG"))) {
        std::string path(key);
        std::error_code ec;
        // With an error_code, a failing file system query counts as "no such file" and does not
        // throw.
        if (!std::filesystem::is_regular_file(path, ec)) {
            if (error) *error = fmt::format("no such PNG file '{}'", path);
            return std::nullopt;
        }
        Rasterizer* r = Rasterizer::Installed();
        if (!r) {
            if (error) *error = "PNG sprites need an image loader (none installed)";
            return std::nullopt;
        }
        std::string why;
        auto img = r->LoadPng(path, why);
        if (!img || img->empty()) {
            if (error) *error = fmt::format("cannot read PNG '{}': {}", path, why);
            return std::nullopt;
        }
        // PNG files use a fixed 100 pixels per unit, so a picture 200 pixels tall is 2 world units
        // tall.
        return OwnTexture(std::move(*img), path, 100);
    }
    if (error) {
        std::string forms = "emoji:HEX, ";
        for (const auto& [prefix, source] : Lib().sources) forms += prefix + ":NAME, ";
        *error = fmt::format("'{}' is not a sprite key ({}shape:..., or a .png path)", key, forms);
    }
    return std::nullopt;
}

// Makes the magenta square once and keeps it in the same cache as the other sprites, so failed
// keys share one atlas picture until ClearCache.
Sprite Placeholder() {
    auto& lib = Lib();
    auto it = lib.cache.find("\x01placeholder");
    if (it != lib.cache.end()) return it->second;
    Sprite s = FromAtlas(Image(32, 32, {255, 0, 255, 255}), "", 32);
    lib.cache.emplace("\x01placeholder", s);
    return s;
}

}  // namespace

// The leading '#' is optional. Three digits are short for six: multiplying by 17 doubles a digit,
// so "#8ce" becomes 136, 204, 238. With eight digits the last two are the alpha.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    if (text.size() == 3)
        return Color::FromRgba8(((v >> 8) & 0xf) * 17, ((v >> 4) & 0xf) * 17, (v & 0xf) * 17);
    if (text.size() == 6) return Color::FromRgba8((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    return Color::FromRgba8(v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

// The cache compares the key as written, so "shape:ring" and "shape:ring:12" are made and stored
// separately though they look the same. Callers get a copy, and changing it leaves the cached
// sprite alone.
std::optional<Sprite> Sprites::TryGet(std::string_view key, std::string* error) {
    auto& lib = Lib();
    auto it = lib.cache.find(std::string(key));
    if (it != lib.cache.end()) return it->second;
    auto made = Make(key, error);
    if (!made) return std::nullopt;
    lib.cache.emplace(std::string(key), *made);
    return made;
}

Sprite Sprites::Get(std::string_view key) {
    std::string error;
    if (auto s = TryGet(key, &error)) return *s;
    log::Error("Sprites: {}", error);
    Sprite p = Placeholder();
    // The copy carries the requested key, so a scene saved by key keeps what was asked for and not
    // the placeholder.
    p.key = std::string(key);
    return p;
}

bool Sprites::IsValidKey(std::string_view key, std::string* error) {
    // Emoji keys are only checked for syntax, so nothing is rendered and a picture the font lacks
    // still passes. Other keys are actually made, which also caches them.
    if (key.starts_with("emoji:")) return ParseEmojiKey(key.substr(6), error).has_value();
    return TryGet(key, error).has_value();
}

void Sprites::AddSource(std::string prefix, Source source) {
    auto& sources = Lib().sources;
    for (auto& [known, existing] : sources)
        if (known == prefix) {
            // Sprites the old source already made stay in the cache until ClearCache.
            existing = std::move(source);
            return;
        }
    sources.emplace_back(std::move(prefix), std::move(source));
}

// Cache and atlas are dropped together, so later requests are packed afresh. Sprites already
// handed out keep their texture alive through its shared pointer, and registered sources stay.
void Sprites::ClearCache() {
    auto& lib = Lib();
    lib.cache.clear();
    lib.atlas = std::make_unique<Atlas>("sprite atlas");
    lib.warnedNoRasterizer = false;
}

}  // namespace peekaro
