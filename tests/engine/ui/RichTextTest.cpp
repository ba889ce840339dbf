/*
 * Runs markup through ParseRichText and compares the runs field by field with a table, then checks
 * the stripping of tags and the lookup of colour names. Known, well-formed tags turn into style;
 * anything else stays in the text as written.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace peekaro::ui {
namespace {

constexpr Color kBase{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};
const Color kGreen = Color::FromRgba8(0, 128, 0);
const Color kHex = Color::FromRgba8(0x12, 0x34, 0x56);
const Color kHexA = Color::FromRgba8(0x12, 0x34, 0x56, 0x80);

// The defaults describe an untagged run, so a table row spells out only what its tags change.
// colored tells whether a tag set the colour, and the default size has to match base.size in the
// test.
struct Expected {
    std::string text;
    Color color;
    bool colored = false;
    bool bold = false;
    float size = 40;
};

TEST(RichText, MarkupBecomesStyledRuns) {
    // A size of 50% is taken from the base: 40 x 0.5 = 20. In the crossed case the closing b does
    // not match the innermost open tag, i, so it stays as text and the bold lasts to the end.
    struct Case {
        const char* markup;
        std::vector<Expected> runs;
    } cases[] = {
        {"plain", {{"plain", kBase}}},
        {"Find <color=red>3</color> cats", {{"Find ", kBase}, {"3", kRed, true}, {" cats", kBase}}},
        {"<color=#123456>x</color>", {{"x", kHex, true}}},
        {"<color=#12345680>x</color>", {{"x", kHexA, true}}},
        {"<color=\"green\">ok</color>", {{"ok", kGreen, true}}},
        {"<COLOR=Red>a</color>b", {{"a", kRed, true}, {"b", kBase}}},
        {"<b>bold</b>", {{"bold", kBase, false, true}}},
        {"<size=60>big</size><size=50%>half</size>",
         {{"big", kBase, false, false, 60}, {"half", kBase, false, false, 20}}},
        {"<color=red><b>both</b>red</color>", {{"both", kRed, true, true}, {"red", kRed, true}}},
        {"<color=red>unclosed", {{"unclosed", kRed, true}}},
        // Left as written: unknown, malformed, out-of-order and stray markup.
        {"<u>x</u>", {{"<u>x</u>", kBase}}},
        {"<color=nocolor>x</color>", {{"<color=nocolor>x</color>", kBase}}},
        {"a < b > c", {{"a < b > c", kBase}}},
        {"x</b>", {{"x</b>", kBase}}},
        {"<b><i>x</b></i>", {{"x</b>", kBase, false, true}}},
        {"<size=abc>x", {{"<size=abc>x", kBase}}},
        {"5 <", {{"5 <", kBase}}},
        {"", {}},
    };
    TextStyle base;
    base.color = kBase;
    base.size = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto runs = ParseRichText(c.markup, base);
        // Stops before c.runs[i] could be read out of range. Empty markup must give no runs, not
        // one empty run.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].style.color, c.runs[i].color) << "run " << i;
            EXPECT_EQ(runs[i].style.colored, c.runs[i].colored) << "run " << i;
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << "run " << i;
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size) << "run " << i;
        }
    }
}

TEST(RichText, StripLeavesTheReadableText) {
    EXPECT_EQ(StripRichText("<color=#ff0000>12</color>/<b>30</b>"), "12/30");
    // Stripping keeps unknown tags just as parsing does.
    EXPECT_EQ(StripRichText("<i>a</i> <oops>"), "a <oops>");
}

TEST(RichText, NamedColoursIncludeTheCommonSet) {
    EXPECT_EQ(NamedColor("yellow"), Color::FromRgba8(255, 255, 0));
    // Names are matched without regard to case, and both spellings are accepted.
    EXPECT_EQ(NamedColor("Grey"), NamedColor("gray"));
    EXPECT_FALSE(NamedColor("notacolour").has_value());
}

}  // namespace
}  // namespace peekaro::ui
