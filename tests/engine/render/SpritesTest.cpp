// The sprite library: keys, emoji from the colour font, procedural shapes, 9-slicing.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprites.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

// Largest difference between colour channels of opaque pixels: 0 for greys.
int MaxChroma(const Sprite& s) {
    const Image& img = s.texture->image();
    int best = 0;
    // Only the sprite's own rectangle is scanned, since emoji share a texture and a neighbour's
    // colours would spoil the result.
    for (int y = static_cast<int>(s.rect.y); y < static_cast<int>(s.rect.yMax()); ++y)
        for (int x = static_cast<int>(s.rect.x); x < static_cast<int>(s.rect.xMax()); ++x) {
            Rgba8 p = img.at(x, y);
            // Mostly opaque pixels alone are counted. If there are none, the result stays 0, the
            // same as for a grey picture.
            if (p.a < 200) continue;
            best = std::max(best, std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}));
        }
    return best;
}

TEST(Sprites, EmojiAreColourPicturesInOneSharedAtlas) {
    // Fatal on purpose: the checks below need the rasterizer to draw the emoji.
    ASSERT_NE(Rasterizer::Installed(), nullptr) << "the SDL backend installs the rasterizer";
    Sprite cat = Sprites::Get("emoji:1F431");
    Sprite apple = Sprites::Get("emoji:1F34E");
    ASSERT_TRUE(cat.valid());
    EXPECT_EQ(cat.texture, apple.texture);
    EXPECT_EQ(cat.rect.height, Sprites::kEmojiPixels);
    EXPECT_NEAR(cat.size().y, 1.0f, 1e-6);  // one world unit tall
    EXPECT_GT(MaxChroma(apple), 100);       // a red apple, not a grey glyph
    EXPECT_EQ(cat.key, "emoji:1F431");
    // Cached: the same rectangle again.
    EXPECT_EQ(Sprites::Get("emoji:1F431").rect, cat.rect);
}

TEST(Sprites, EmojiSequencesBecomeOnePicture) {
    // 200D is the zero-width joiner, which fuses the code points on either side into one picture.
    // Drawn separately they would stand side by side, and the width check below would fail.
    auto cook = Sprites::TryGet("emoji:1F469-200D-1F373");
    ASSERT_TRUE(cook.has_value());
    // A shaped sequence is one glyph wide, not three.
    EXPECT_LT(cook->rect.width, 2.0f * Sprites::kEmojiPixels);
    EXPECT_GT(MaxChroma(*cook), 60);
}

struct KeyCase {
    const char* key;
    bool valid;
    // Read only when valid is false, so accepted keys leave it empty.
    const char* errorFragment;
};

class SpriteKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SpriteKeys, AreParsedOrRejectedWithAReason) {
    const KeyCase& c = GetParam();
    std::string error;
    auto s = Sprites::TryGet(c.key, &error);
    EXPECT_EQ(s.has_value(), c.valid) << c.key << ": " << error;
    if (!c.valid) {
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

// Some keys are well-formed hexadecimal and still refused: 110000 is one past the last Unicode
// code point, 10FFFF, and D800 is a surrogate, which is no character by itself. Lower-case digits
// are accepted, as 1f436 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteKeys,
    ::testing::Values(
        KeyCase{"emoji:1F431", true, ""}, KeyCase{"emoji:1f436", true, ""},
        KeyCase{"emoji:", false, "no code point"}, KeyCase{"emoji:XYZ", false, "hexadecimal"},
        KeyCase{"emoji:110000", false, "hexadecimal"}, KeyCase{"emoji:D800", false, "hexadecimal"},
        KeyCase{"shape:circle", true, ""}, KeyCase{"shape:rect", true, ""},
        KeyCase{"shape:ring:20", true, ""}, KeyCase{"shape:roundrect:16", true, ""},
        KeyCase{"shape:roundrect:x", false, "radius"},
        KeyCase{"shape:panel:20:#ffffff:#333333:4", true, ""},
        KeyCase{"shape:panel:20:white", false, "RADIUS"}, KeyCase{"shape:polygon:5", true, ""},
        KeyCase{"shape:polygon:2", false, "3..64"}, KeyCase{"shape:star:5", true, ""},
        KeyCase{"shape:gradient:#87ceeb:#ffffff", true, ""},
        KeyCase{"shape:gradient:#87ceeb:#fff:h", true, ""},
        KeyCase{"shape:gradient:#87ceeb", false, "#top:#bottom"},
        KeyCase{"shape:blob", false, "unknown shape"},
        KeyCase{"missing/picture.png", false, "no such PNG"},
        KeyCase{"cat", false, "not a sprite key"}));

TEST(Sprites, ABrokenKeyGivesAVisiblePlaceholderAndAnError) {
    // Must be in place before Get, which logs the error while it builds the placeholder.
    log::Capture capture;
    Sprite s = Sprites::Get("emoji:nothex");
    EXPECT_TRUE(s.valid());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "hexadecimal"));
    EXPECT_EQ(s.texture->image().at(static_cast<int>(s.rect.x) + 1, static_cast<int>(s.rect.y) + 1),
              (Rgba8{255, 0, 255, 255}));
}

TEST(Sprites, PngFilesLoadThroughTheImageLoader) {
    TempDir dir;
    Image img(3, 2, {10, 200, 30, 255});
    std::string error;
    const std::string path = dir.str() + "/tiny.png";
    ASSERT_TRUE(Rasterizer::Installed()->SavePng(img, path, error)) << error;
    Sprite s = Sprites::Get(path);
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.rect.width, 3);
    // (2, 1) is the last pixel of a 3 x 2 image, so reading it also shows that both dimensions
    // survived saving and loading.
    EXPECT_EQ(s.texture->image().at(2, 1), (Rgba8{10, 200, 30, 255}));
}

TEST(Sprites, APanelIsNineSlicedKeepingItsCorners) {
    Sprite panel = Sprites::Get("shape:panel:20:#ffffff:#000000:4");
    ASSERT_FALSE(panel.border.IsZero());
    // The border has to enclose the rounded corner and the outline: 20 + 4 = 24.
    EXPECT_FLOAT_EQ(panel.border.left, 24);
    RenderQueue q({540, 960});
    q.SubmitSprite(panel, {10, 10, 400, 100}, Color::White(), {});
    auto batches = q.BuildBatches();
    ASSERT_EQ(batches.size(), 1u);
    // Nine slices share a grid of 4 x 4 = 16 vertices, and 9 cells of two triangles each need 9 *
    // 6 = 54 indices.
    EXPECT_EQ(batches[0].vertices.size(), 16u);
    EXPECT_EQ(batches[0].indices.size(), 54u);
    // The second column starts one border in: 10 + 24.
    EXPECT_FLOAT_EQ(batches[0].vertices[1].x, 34);
}

TEST(Font, MeasuresAndDrawsRunsOfDejaVuSans) {
    Font& f = Font::Get(32);
    // Comparing addresses shows that asking for the same size again returns the same Font object.
    EXPECT_EQ(&f, &Font::Get(32));
    EXPECT_GT(f.ascent(), 20);
    EXPECT_GT(f.descent(), 3);
    // The 1 allows for rounding in the font's metrics.
    EXPECT_GE(f.lineHeight(), f.ascent() + f.descent() - 1);
    const float a = f.GetGlyph(U'A').advance, v = f.GetGlyph(U'V').advance;
    // A run is the sum of its advances plus the kerning between neighbours, so measuring letters
    // one by one would miss the pair adjustment.
    EXPECT_NEAR(f.MeasureRun("AV"), a + v + f.Kerning(U'A', U'V'), 1e-4);
    EXPECT_GT(f.MeasureRun("WWW"), f.MeasureRun("iii"));  // proportional, not monospaced
    EXPECT_EQ(f.GetGlyph(U' ').box.width, 0);

    RenderQueue q({540, 960});
    Vec2 end = f.DrawRun(q, "Hi there", {100, 200}, Color::White(), {});
    // DrawRun returns the position where the run ends, so its distance from the start at x = 100
    // must agree with the measured width.
    EXPECT_NEAR(end.x - 100, f.MeasureRun("Hi there"), 1.0f);
    auto batches = q.BuildBatches();
    // All the glyphs come from the font's one texture, so the whole run fits in a single batch.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, f.texture());
    EXPECT_EQ(batches[0].vertices.size(), 7u * 4u);  // the space draws nothing
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
    // The input holds characters of one, two, three and four bytes, so each sequence length is
    // decoded once.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F431}));
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // Decoding must also resume right after the bad byte, so b survives.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{0xFFFD, U'b'}));
    // A sequence cut off before its third byte gives one replacement character for each byte
    // present, here two.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    EXPECT_EQ(EncodeUtf8(0x1F431), "\xF0\x9F\x90\xB1");
}

TEST(RenderQueue, ClipRectanglesNestAndSplitBatches) {
    RenderQueue q({100, 100});
    auto tex = SolidTexture({1, 1, 1, 255});
    q.SubmitSprite(SpriteOf(tex), {0, 0, 10, 10}, Color::White(), {});
    q.PushClip({10, 10, 50, 50});
    q.PushClip({40, 0, 50, 30});  // intersects to x 40..60, y 10..30
    q.SubmitSprite(SpriteOf(tex), {0, 0, 10, 10}, Color::White(), {});
    // Each PushClip is matched by a PopClip, after which no clip is in force.
    q.PopClip();
    q.PopClip();
    RecordingDevice dev(100, 100);
    dev.BeginFrame(Color::Black());
    // Both sprites use the same texture and colour, so the clip alone splits them into two
    // batches. Flush returns the number of draws, which the device's call count confirms.
    EXPECT_EQ(q.Flush(dev), 2);
    ASSERT_EQ(dev.calls.size(), 2u);
    EXPECT_FALSE(dev.calls[0].clip.has_value());
    ASSERT_TRUE(dev.calls[1].clip.has_value());
    // Device rows from the top: y 10..30 from the bottom is rows 70..90.
    EXPECT_EQ(*dev.calls[1].clip, (PixelRect{40, 70, 20, 20}));
    EXPECT_FALSE(dev.clip.has_value());  // reset after the flush
}

}  // namespace
}  // namespace peekaro::testing
