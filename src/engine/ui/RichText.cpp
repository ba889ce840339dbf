/*
 * Splits text with inline color, size, b and i tags into runs of one style each. ParseRichText
 * keeps a stack of open tags, each with the complete style in force inside it, so closing a tag
 * just uncovers the style below. Whatever does not form an accepted tag stays in the output as
 * ordinary text. StripRichText goes through the same parser, so both agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

#include "engine/render/Sprites.h"

namespace peekaro::ui {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Removes one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> ParseColorValue(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') return ParseHexColor(v);
    return NamedColor(v);
}

// A percentage is relative to the size around the tag: "150%" inside size 20 gives 30.
std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number, so "12px" is refused. Writing !(value > 0) also turns away
    // NaN, which from_chars can produce. The upper limit applies to the number before the
    // percentage is worked out.
    if (ec != std::errc() || ptr != v.data() + v.size() || !(value > 0) || value > 10000)
        return std::nullopt;
    return percent ? current * value / 100.0f : value;
}

struct Open {
    std::string name;
    TextStyle style;  // style inside the tag
};

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Entry kColors[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},
        {"brown", 0xa52a2a},   {"cyan", 0x00ffff},      {"darkblue", 0x0000a0},
        {"fuchsia", 0xff00ff}, {"green", 0x008000},     {"grey", 0x808080},
        {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},
        {"olive", 0x808000},   {"orange", 0xffa500},    {"purple", 0x800080},
        {"red", 0xff0000},     {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"white", 0xffffff},   {"yellow", 0xffff00},
    };
    std::string key = Lower(name);
    // The table is in lower case, as is the key, so "Red" matches. Orange, 0xffa500, splits into
    // 255, 165 and 0.
    for (const Entry& e : kColors)
        if (key == e.name)
            return Color::FromRgba8((e.rgb >> 16) & 0xff, (e.rgb >> 8) & 0xff, e.rgb & 0xff);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    auto current = [&]() -> const TextStyle& { return stack.empty() ? base : stack.back().style; };
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        // Text in an unchanged style joins the previous run, so "a<b></b>c" gives the single run
        // "ac".
        if (!runs.empty() && runs.back().style == current())
            runs.back().text.append(text);
        else
            runs.push_back({std::string(text), current()});
    };

    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            emit(markup.substr(i));
            break;
        }
        emit(markup.substr(i, lt - i));
        size_t gt = markup.find('>', lt + 1);
        size_t nextLt = markup.find('<', lt + 1);
        // With no '>' left, or another '<' before it, this '<' is plain text: in "1 < 2 <b>x</b>"
        // the first one is kept and the b tag still works.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            emit(markup.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        std::string_view body = markup.substr(lt + 1, gt - lt - 1);
        bool handled = false;
        if (!body.empty() && body.front() == '/') {
            std::string name = Lower(body.substr(1));
            // Only the innermost tag can be closed. In "<b><i>x</b>" the "</b>" is shown as text
            // and both styles stay on.
            if (!stack.empty() && stack.back().name == name) {
                stack.pop_back();
                handled = true;
            }
        } else {
            size_t eq = body.find('=');
            std::string name = Lower(body.substr(0, eq));
            std::string_view value =
                eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
            // Starting from a copy of the surrounding style lets nested tags add up.
            TextStyle s = current();
            if (name == "color" && eq != std::string_view::npos) {
                if (auto c = ParseColorValue(value)) {
                    s.color = *c;
                    s.colored = true;
                    handled = true;
                }
            } else if (name == "size" && eq != std::string_view::npos) {
                if (auto sz = ParseSize(value, s.size)) {
                    s.size = *sz;
                    handled = true;
                }
            } else if (name == "b" && eq == std::string_view::npos) {
                s.bold = true;
                handled = true;
            } else if (name == "i" && eq == std::string_view::npos) {
                s.italic = true;
                handled = true;
            }
            // The name is stored in lower case, so "<B>" can be closed by "</b>". A tag never
            // closed holds to the end of the markup.
            if (handled) stack.push_back({name, s});
        }
        if (handled) {
            i = gt + 1;
        } else {
            // Only the '<' is put out here; the rest of the refused tag follows as text on the
            // next round.
            emit(markup.substr(lt, 1));
            i = lt + 1;
        }
    }
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    // Just the text of the runs is used, so the base style does not matter.
    for (const TextRun& r : ParseRichText(markup, TextStyle{})) out += r.text;
    return out;
}

}  // namespace peekaro::ui
