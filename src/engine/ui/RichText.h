#pragma once
// The markup of interface texts:
//   <color=red>…</color>  <color=#rrggbb>…</color>  <color=#rrggbbaa>…</color>  (also "#rgb"
//   and quoted values), <b>…</b>, <i>…</i> (drawn upright: there is no italic face) and
//   <size=N>…</size> (N in reference units, or N% of the size outside it).
// Tags nest; a tag that is unknown, malformed or closes out of order stays in the text as it
// is written, as does an unclosed '<'. An unclosed tag runs to the end of the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace peekaro::ui {

struct TextStyle {
    Color color = Color::White();
    bool colored = false;  // set by a <color> tag rather than the text's own colour
    bool bold = false;
    bool italic = false;
    float size = 40;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Runs of text with one style each, in order; neighbours with the same style are merged and
// empty runs left out.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);
// The text without markup.
std::string StripRichText(std::string_view markup);
// aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray, lightblue, lime,
// magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow
std::optional<Color> NamedColor(std::string_view name);

}  // namespace peekaro::ui
