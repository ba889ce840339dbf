// Tinted emoji, "emoji:HEX:hue:DEGREES": the colours' hue turned, greys and alpha untouched.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/Sprites.h"

namespace peekaro::testing {
namespace {

// Checks hue rotation first on single pixels through shapeart::RotateHue, then on whole emoji that
// Sprites makes from keys. PlainAndTinted fetches an emoji and its turned copy, Compare walks the
// two rectangles in step and sorts the pixels into counts, and the tests set limits on those
// counts. ToHsl and HueDistance let a turned pixel be judged by hue, saturation and lightness
// within small tolerances, since 8-bit channels cannot hold an exact hue. The remaining tests
// cover the key syntax: which suffixes are refused, which are accepted, and what Get returns for a
// bad one.
struct Hsl {
    float h, s, l;  // degrees, 0..1, 0..1
};

Hsl ToHsl(Rgba8 p) {
    const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), c = hi - lo;
    const float l = (hi + lo) / 2;
    // With equal channels there is no hue and c would be a zero divisor. Returning here also
    // covers black and white, where the saturation divisor below is zero.
    if (c == 0) return {0, 0, l};
    // The hue is counted in sixths of a circle, starting from the largest channel. Adding 6 before
    // fmod keeps reds that lean to blue from going negative: (255, 0, 51) gives -0.2 + 6 = 5.8,
    // which is 348 degrees.
    float h = hi == r   ? std::fmod((g - b) / c + 6, 6.0f)
              : hi == g ? (b - r) / c + 2
                        : (r - g) / c + 4;
    return {h * 60, c / (1 - std::fabs(2 * l - 1)), l};
}

float HueDistance(float a, float b) {
    // Hues lie on a circle, so 350 and 10 are 340 apart one way and 20 the other, and 20 is
    // returned. The fmod drops whole turns, because Compare passes a sum that can exceed 360: 200
    // + 220 = 420 against 60 gives 0.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

int Chroma(Rgba8 p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
}

struct HueCase {
    Rgba8 before;
    int degrees;
    Rgba8 after;
};

class RotateHueCases : public ::testing::TestWithParam<HueCase> {};

TEST_P(RotateHueCases, TurnsColoursAndLeavesGreysAndAlpha) {
    const HueCase& c = GetParam();
    Image img(1, 1, c.before);
    shapeart::RotateHue(img, c.degrees);
    EXPECT_EQ(img.at(0, 0), c.after);
}

// Angles count modulo a full turn, so 180, -180 and 540 share one result. {200, 100, 50} has hue
// 20, and half a turn makes it 200, which is {50, 150, 200}. The varied alphas show that alpha is
// carried over and not reset to 255.
INSTANTIATE_TEST_SUITE_P(Table, RotateHueCases,
                         ::testing::Values(HueCase{{255, 0, 0, 255}, 120, {0, 255, 0, 255}},
                                           HueCase{{0, 0, 255, 128}, 120, {255, 0, 0, 128}},
                                           HueCase{{200, 100, 50, 10}, 180, {50, 150, 200, 10}},
                                           HueCase{{200, 100, 50, 255}, -180, {50, 150, 200, 255}},
                                           HueCase{{200, 100, 50, 255}, 540, {50, 150, 200, 255}},
                                           HueCase{{200, 100, 50, 255}, 0, {200, 100, 50, 255}},
                                           HueCase{{200, 100, 50, 255}, 360, {200, 100, 50, 255}},
                                           HueCase{{128, 128, 128, 77}, 200, {128, 128, 128, 77}},
                                           HueCase{{255, 255, 255, 255}, 90, {255, 255, 255, 255}},
                                           HueCase{{0, 0, 0, 0}, 90, {0, 0, 0, 0}}));

// Compares an emoji with its tinted copy pixel by pixel.
struct Comparison {
    int coloured = 0;  // pixels with enough colour for a precise hue
    int turned = 0;    // ... whose hue moved by the degrees, saturation and lightness kept
    int bluer = 0;     // ... that are now more blue than red
    int greys = 0;     // exact greys, all of them unchanged
    int alphaDiffers = 0, greyChanged = 0;
};

// The loop takes its size from the plain sprite alone, so the tinted rectangle must be at least as
// large. Each sprite adds its own rectangle's origin, because the two sit at different places in
// their textures.
Comparison Compare(const Sprite& plain, const Sprite& tinted, int degrees) {
    Comparison c;
    const Image& pa = plain.texture->image();
    const Image& ta = tinted.texture->image();
    for (int y = 0; y < static_cast<int>(plain.rect.height); ++y)
        for (int x = 0; x < static_cast<int>(plain.rect.width); ++x) {
            Rgba8 p = pa.at(static_cast<int>(plain.rect.x) + x, static_cast<int>(plain.rect.y) + y);
            Rgba8 q =
                ta.at(static_cast<int>(tinted.rect.x) + x, static_cast<int>(tinted.rect.y) + y);
            // Alpha is compared before transparent pixels are skipped, so a transparent pixel that
            // became visible still counts as a difference.
            if (p.a != q.a) ++c.alphaDiffers;
            if (p.a == 0) continue;
            // A grey has no hue to turn, so it must match exactly, without the tolerances used for
            // colours.
            if (p.r == p.g && p.g == p.b) {
                ++c.greys;
                if (p != q) ++c.greyChanged;
                continue;
            }
            // Rounding blurs the hue of weak colours. At chroma 40 one channel step moves the hue
            // by up to 60 / 40 = 1.5 degrees, inside the tolerance of 3; at chroma 5 it would be
            // 12. Weak colours are left out of both the grey and the coloured counts.
            if (Chroma(p) < 40) continue;
            ++c.coloured;
            Hsl a = ToHsl(p), b = ToHsl(q);
            if (HueDistance(a.h + static_cast<float>(degrees), b.h) <= 3 &&
                std::fabs(a.s - b.s) < 0.03f && std::fabs(a.l - b.l) < 0.01f)
                ++c.turned;
            if (q.b > q.r) ++c.bluer;
        }
    return c;
}

// The expectations here are the non-fatal kind, since gtest's ASSERT macros need a function
// returning void. A failed fetch therefore comes back as two default sprites, and callers must
// check valid() before they read a texture.
std::pair<Sprite, Sprite> PlainAndTinted(const std::string& hex, int degrees) {
    Rasterizer* r = Rasterizer::Installed();
    EXPECT_TRUE(r != nullptr && r->EmojiAvailable()) << "the emoji font is needed for this test";
    std::string error;
    auto plain = Sprites::TryGet("emoji:" + hex, &error);
    EXPECT_TRUE(plain.has_value()) << error;
    auto tinted = Sprites::TryGet(fmt::format("emoji:{}:hue:{}", hex, degrees), &error);
    EXPECT_TRUE(tinted.has_value()) << error;
    if (!plain || !tinted) return {};
    return {*plain, *tinted};
}

TEST(EmojiHue, ARedBalloonTurnsBlueInASpriteOfItsOwn) {
    auto [plain, blue] = PlainAndTinted("1F388", 220);
    ASSERT_TRUE(plain.valid() && blue.valid());
    // Its own picture in the same atlas, the size of the plain emoji.
    EXPECT_EQ(blue.key, "emoji:1F388:hue:220");
    EXPECT_EQ(blue.texture, plain.texture);
    // Sharing a texture with the plain emoji works only if the rectangles differ; otherwise the
    // tint would have replaced the plain picture.
    EXPECT_NE(blue.rect, plain.rect);
    EXPECT_EQ(blue.rect.width, plain.rect.width);
    EXPECT_EQ(blue.rect.height, plain.rect.height);
    EXPECT_EQ(blue.pixelsPerUnit, plain.pixelsPerUnit);
    EXPECT_EQ(Sprites::Get("emoji:1F388:hue:220").rect, blue.rect);  // cached

    Comparison c = Compare(plain, blue, 220);
    EXPECT_EQ(c.alphaDiffers, 0);
    // Without this floor the next check could pass as 0 == 0.
    ASSERT_GT(c.coloured, 1000);
    EXPECT_EQ(c.turned, c.coloured);
    EXPECT_GT(c.bluer, c.coloured * 9 / 10);  // red turned by 220 degrees is blue
}

TEST(EmojiHue, GreysStayAsTheyAre) {
    // A top hat: black and grey felt with a red band.
    auto [plain, tinted] = PlainAndTinted("1F3A9", 120);
    ASSERT_TRUE(plain.valid() && tinted.valid());
    Comparison c = Compare(plain, tinted, 120);
    EXPECT_EQ(c.alphaDiffers, 0);
    ASSERT_GT(c.greys, 1000);
    EXPECT_EQ(c.greyChanged, 0);
    ASSERT_GT(c.coloured, 100);
    EXPECT_EQ(c.turned, c.coloured);
}

struct BadKey {
    const char* key;
    const char* errorFragment;
};

class MalformedHueKeys : public ::testing::TestWithParam<BadKey> {};

TEST_P(MalformedHueKeys, AreRefusedWithAReason) {
    const BadKey& c = GetParam();
    std::string error;
    EXPECT_FALSE(Sprites::IsValidKey(c.key, &error)) << c.key;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.key << ": " << error;
    // Cleared so that the text left by IsValidKey cannot satisfy the check on TryGet.
    error.clear();
    EXPECT_FALSE(Sprites::TryGet(c.key, &error).has_value()) << c.key;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.key << ": " << error;
}

// The degrees must be written plainly as well as lie in range: 0020 is refused although its value
// would be 20, and so are a sign, a fraction and a second number.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedHueKeys,
    ::testing::Values(
        BadKey{"emoji:1F388:hue:", "0..359"}, BadKey{"emoji:1F388:hue", "0..359"},
        BadKey{"emoji:1F388:hue:400", "0..359"}, BadKey{"emoji:1F388:hue:360", "0..359"},
        BadKey{"emoji:1F388:hue:x", "0..359"}, BadKey{"emoji:1F388:hue:-5", "0..359"},
        BadKey{"emoji:1F388:hue:+5", "0..359"}, BadKey{"emoji:1F388:hue:2.5", "0..359"},
        BadKey{"emoji:1F388:hue:20:5", "0..359"}, BadKey{"emoji:1F388:hue:0020", "0..359"},
        BadKey{"emoji:1F388:tint:3", "unknown emoji modifier"},
        BadKey{"emoji:1F388:", "unknown emoji modifier"}, BadKey{"emoji::hue:20", "no code point"},
        BadKey{"emoji:XYZ:hue:20", "hexadecimal"}));

TEST(EmojiHue, EdgeDegreesAndSequencesAreValid) {
    // 0 and 359 are the two ends of the accepted range. The last key joins three code points with
    // dashes, so the modifier has to apply to a whole sequence.
    for (const char* key :
         {"emoji:1F388:hue:0", "emoji:1F388:hue:359", "emoji:1F469-200D-1F373:hue:90"}) {
        std::string error;
        EXPECT_TRUE(Sprites::IsValidKey(key, &error)) << key << ": " << error;
        auto s = Sprites::TryGet(key, &error);
        ASSERT_TRUE(s.has_value()) << key << ": " << error;
        EXPECT_EQ(s->rect.height, Sprites::kEmojiPixels) << key;
    }
}

TEST(EmojiHue, GetGivesThePlaceholderForAMalformedSuffix) {
    // The capture must exist before Get is called, because the error is logged during that call.
    log::Capture capture;
    Sprite s = Sprites::Get("emoji:1F388:hue:400");
    ASSERT_TRUE(s.valid());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "0..359"));
    // The placeholder keeps the key that was asked for, so the sprite still tells which key
    // failed.
    EXPECT_EQ(s.key, "emoji:1F388:hue:400");
    EXPECT_EQ(s.texture->image().at(static_cast<int>(s.rect.x) + 1, static_cast<int>(s.rect.y) + 1),
              (Rgba8{255, 0, 255, 255}));
}

}  // namespace
}  // namespace peekaro::testing
