#pragma once
// The sprite library: every picture the game draws, by key, made once and cached.
//
//   emoji:1F431               a colour emoji from Noto Color Emoji, one code point ...
//   emoji:1F469-200D-1F373    ... or a sequence (ZWJ, skin tones, flags), hex separated by '-'
//   emoji:1F388:hue:220       an emoji with the hue of its colours turned by whole DEGREES
//                             (0..359), saturation, lightness and alpha kept, greys untouched: a
//                             red balloon made blue; its own sprite in the atlas, same size
//   PREFIX:NAME               a picture NAME drawn by the source a library registered for
//                             PREFIX (AddSource), in a texture of its own: large pictures such
//                             as a game's backgrounds
//   shape:gradient:#87ceeb:#ffffff[:h]   a vertical (top colour first) or horizontal gradient
//   shape:rect                a white square (1 unit); tint it with the renderer's colour
//   shape:circle              a white disc (1 unit); a SpriteMask with it cuts a round hole
//   shape:ring:THICKNESS      a white ring, THICKNESS in percent of the radius (default 12)
//   shape:roundrect:RADIUS    a white rounded square, RADIUS in texture pixels of 128, sliced
//   shape:panel:RADIUS[:#fill[:#outline[:WIDTH]]]   a rounded interface panel with an outline,
//                             sliced (its border is the corner radius plus the outline)
//   shape:polygon:N           a white regular N-gon (3..64), point up
//   shape:star:N              a white N-pointed star
//   path/to/picture.png       a PNG file, relative to the working directory or absolute
//
// All emoji share one atlas texture (more pages only when it is full), so a scene of emoji
// props and findable objects draws in very few batches.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace peekaro {

class Sprites {
  public:
    // The sprite for `key`. An unknown or broken key logs an error and gives a visible
    // placeholder (a magenta square), so a bad scene file never crashes the game.
    static Sprite Get(std::string_view key);
    // The sprite for `key`, or empty with a message saying what is wrong with the key.
    static std::optional<Sprite> TryGet(std::string_view key, std::string* error = nullptr);
    // Whether `key` is well formed (checks syntax only; a PNG path must exist).
    static bool IsValidKey(std::string_view key, std::string* error = nullptr);

    // Emoji sprites are drawn from a glyph of this many pixels (the font's own bitmap size).
    static constexpr int kEmojiPixels = 128;

    // Forgets every cached sprite and texture (tests; a new rasterizer). Sources stay.
    static void ClearCache();

    // A picture of a source and its scale.
    struct SourcePicture {
        Image image;
        float pixelsPerUnit = 100;
    };
    // Draws the picture NAME of a key "PREFIX:NAME", or gives empty with `error` saying why.
    using Source =
        std::function<std::optional<SourcePicture>(std::string_view name, std::string* error)>;
    // Serves keys "PREFIX:NAME" from `source`; a prefix registered again gets the new source.
    static void AddSource(std::string prefix, Source source);
};

// Parses "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' optional); empty on anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace peekaro
