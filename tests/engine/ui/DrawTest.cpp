/*
 * Checks what the interface hands to the renderer, first as data and then as pixels. The first
 * four tests build a few elements, let Draw() collect them into a fresh render queue and inspect
 * the vertices, clips and colours of the batches. The last two go through SdlRenderScreenshot to a
 * PNG, read it back and compare single pixels. Those two and the text test need a Rasterizer and
 * are skipped when none is installed.
 */
#include <algorithm>

#include "UiTestSupport.h"
#include "backends/sdl/SdlVideo.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

namespace peekaro::ui {
namespace {

using peekaro::testing::UiTest;

// Makes a sprite covering the whole of a new one-colour texture. Every call creates its own
// texture, which lets ClippingOrderAndGroupAlpha tell two panels' batches apart by texture.
Sprite SolidSprite(Rgba8 c, int w = 100, int h = 100, SpriteBorder border = {}) {
    Sprite s;
    s.texture = Texture::Create(peekaro::Image(w, h, c), "solid");
    s.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s.pixelsPerUnit = 100;
    s.border = border;
    return s;
}

// Starts inside out, so the first vertex replaces all four values; a batch without vertices would
// leave x0 above x1.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // device pixels, origin top left
};
Bounds BoundsOf(const RenderQueue::Batch& b) {
    Bounds r;
    for (const DeviceVertex& v : b.vertices) {
        r.x0 = std::min(r.x0, v.x);
        r.y0 = std::min(r.y0, v.y);
        r.x1 = std::max(r.x1, v.x);
        r.y1 = std::max(r.y1, v.y);
    }
    return r;
}

class DrawTest : public UiTest {
  protected:
    // Collects the interface as it stands now into a new queue, so a test can change a field and
    // call this again without leftovers. A clip still set after collecting would also cut off
    // whatever was drawn next, so the check runs on every call.
    std::vector<RenderQueue::Batch> Draw() {
        RenderQueue q({1080, 1920});
        EventSystem::Current().Draw(q);
        EXPECT_FALSE(q.currentClip().has_value()) << "every clip pushed was popped";
        return q.BuildBatches();
    }
};

TEST_F(DrawTest, FillMethodsDrawTheFilledShare) {
    // A 400 x 400 image centred at (540, 960): device x 340..740, y 760..1160.
    Image* img = Panel("Fill", canvasObject, {0, 0}, {400, 400});
    img->sprite = SolidSprite({255, 255, 255, 255});
    img->type = ImageType::Filled;
    // origin picks where the fill starts: left (0) or right (1) for horizontal, bottom (0) or top
    // (1) for vertical, bottom (0) or top (2) for these radial cases. A horizontal 0.25 from the
    // right keeps 100 of the 400 units, x 640..740.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Bounds expected;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {340, 760, 540, 1160}},
        {FillMethod::Horizontal, 1, 0.25f, {640, 760, 740, 1160}},
        {FillMethod::Vertical, 0, 0.5f, {340, 960, 740, 1160}},  // bottom half: larger device y
        {FillMethod::Vertical, 1, 0.5f, {340, 760, 740, 960}},
        // A quarter clockwise from the bottom sweeps the lower-left quadrant.
        {FillMethod::Radial360, 0, 0.25f, {340, 960, 540, 1160}},
        {FillMethod::Radial360, 2, 0.25f, {540, 760, 740, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.method) << "/" << c.origin);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        auto batches = Draw();
        ASSERT_EQ(batches.size(), 1u);
        // The bounding box is enough even for the radial cases, because a quarter turn starts and
        // ends on the image's centre lines and so covers exactly one quadrant.
        Bounds b = BoundsOf(batches[0]);
        EXPECT_NEAR(b.x0, c.expected.x0, 1e-2);
        EXPECT_NEAR(b.y0, c.expected.y0, 1e-2);
        EXPECT_NEAR(b.x1, c.expected.x1, 1e-2);
        EXPECT_NEAR(b.y1, c.expected.y1, 1e-2);
    }
    // Nothing filled must mean no batch at all, not a batch of triangles without area.
    img->fillAmount = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, SlicedPanelsKeepTheirCorners) {
    Image* img = Panel("Panel", canvasObject, {0, 0}, {600, 300});
    img->sprite = SolidSprite({255, 255, 255, 255}, 64, 64, {20, 20, 20, 20});
    img->type = ImageType::Sliced;
    auto batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    // The nine quads share a 4 x 4 grid of vertices; separate quads would need 36. Each quad is
    // two triangles, so 9 x 6 = 54 indices.
    EXPECT_EQ(batches[0].vertices.size(), 16u);
    EXPECT_EQ(batches[0].indices.size(), 54u);  // nine quads
    // The second column of vertices sits one border (20 units) in from the left edge.
    std::vector<float> xs;
    for (const DeviceVertex& v : batches[0].vertices) xs.push_back(v.x);
    // Leaves one x for each column. std::unique compares exactly, so the vertices of a column must
    // have the very same x, not just a close one.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1] - xs[0], 20, 1e-3);
    EXPECT_NEAR(xs[3] - xs[2], 20, 1e-3);
}

TEST_F(DrawTest, ClippingOrderAndGroupAlpha) {
    SceneObject* viewport = Element("Viewport", canvasObject, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    // Twice as wide as the viewport, so it reaches past the mask on both sides.
    Image* inside = Panel("Inside", viewport, {0, 0}, {400, 100});
    inside->sprite = SolidSprite({255, 0, 0, 255});
    Image* after = Panel("After", canvasObject, {0, 0}, {50, 50});
    after->sprite = SolidSprite({0, 0, 255, 255});
    after->color = {1, 1, 1, 0.8f};
    // The group sits on the canvas and fades both panels: 1 x 0.5 x 255 = 127.5, rounded to 128,
    // and 0.8 x 0.5 x 255 = 102.
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;

    auto batches = Draw();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, inside->sprite.texture);
    EXPECT_GE(batches[0].clipIndex, 0);
    EXPECT_EQ(batches[1].texture, after->sprite.texture);  // later sibling drawn after
    // A negative clipIndex means no clip: the mask must not reach the viewport's sibling.
    EXPECT_LT(batches[1].clipIndex, 0);
    EXPECT_EQ(batches[0].vertices[0].color.a, 128);
    EXPECT_EQ(batches[1].vertices[0].color.a, 102);

    viewport->SetActive(false);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(DrawTest, TextDrawsItsColourRuns) {
    if (!Rasterizer::Installed()) GTEST_SKIP() << "no font rasterizer in this build";
    SceneObject* o = Element("Label", canvasObject, {0, 0}, {800, 200});
    Text* text = o->AddComponent<Text>();
    text->text = "Find <color=#ff0000>3</color> cats";
    text->color = {0, 0, 1, 1};
    text->fontSize = 60;
    // Red can come only from the tag and blue only from the text's own colour, so finding both
    // shows that a tag recolours its own run and leaves the rest alone.
    bool red = false, blue = false;
    for (const auto& b : Draw())
        for (const DeviceVertex& v : b.vertices) {
            red = red || (v.color == Rgba8{255, 0, 0, 255});
            blue = blue || (v.color == Rgba8{0, 0, 255, 255});
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);

    Vec2 pref = text->GetPreferredSize();
    EXPECT_GT(pref.x, 0);
    EXPECT_GT(pref.y, 0);
    // Wrapping to a narrow box breaks the words onto lines.
    auto one = text->Layout(1, -1);
    // The width of -1 above leaves the text unwrapped on one line; half the preferred width has to
    // force at least one break.
    auto narrow = text->Layout(1, pref.x / 2);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_GE(narrow.size(), 2u);
    for (const auto& line : narrow) EXPECT_LE(line.width, pref.x / 2 + 1);
}

TEST_F(DrawTest, ScreenshotShowsTheInterfaceOverTheWorld) {
    if (!Rasterizer::Installed()) GTEST_SKIP() << "no PNG writer in this build";
    Image* panel = Panel("Panel", canvasObject, {0, 0}, {540, 540});
    panel->color = Color::FromRgba8(250, 200, 40);
    Text* title = Element("Title", panel->sceneObject(), {0, 0}, {500, 120})->AddComponent<Text>();
    title->text = "<b>Level <color=red>3</color></b>";
    title->fontSize = 80;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = Color::Black();
    Step();
    peekaro::testing::TempDir dir;
    std::string path = dir.str() + "/ui.png", error;
    ASSERT_TRUE(SdlRenderScreenshot(path, {540, 960}, error)) << error;
    auto png = Rasterizer::Installed()->LoadPng(path, error);
    ASSERT_TRUE(png) << error;
    // The panel covers the middle of the screen (half-size at 540 x 960).
    Rgba8 corner = png->at(270 - 120, 480 - 120);
    // The 540-unit panel spans x 135..405 and y 345..615 here, so the sample at (150, 360) is 15
    // pixels inside its corner. The title's box covers only y 450..510, so no glyph can colour
    // that pixel.
    EXPECT_EQ(corner, (Rgba8{250, 200, 40, 255}));
    // The variable's value is the path for a copy of the picture; when it is unset, getenv returns
    // null and no copy is saved.
    if (const char* keep = std::getenv("PEEKARO_KEEP_SCREENSHOT"))
        Rasterizer::Installed()->SavePng(*png, keep, error);
}

// A panel the size of a dialog at full resolution, its picture far into a large atlas page:
// SDL's software triangle filler loses such a stretch of a few texels, so the middle must
// still be filled.
TEST_F(DrawTest, LargeSlicedPanelFillsItsMiddleInSoftware) {
    if (!Rasterizer::Installed()) GTEST_SKIP() << "no PNG reader in this build";
    peekaro::Image page(2048, 2048, {0, 0, 0, 0});
    for (int y = 1900; y < 1992; ++y)
        for (int x = 1900; x < 1992; ++x) page.at(x, y) = {40, 200, 90, 255};
    Sprite s;
    s.texture = Texture::Create(std::move(page), "page");
    s.rect = {1900, 1900, 92, 92};
    s.pixelsPerUnit = 100;
    // Borders of 42 leave 92 - 84 = 8 texels for the middle, which must stretch over 840 - 84 =
    // 756 by 860 - 84 = 776 pixels.
    s.border = {42, 42, 42, 42};
    Image* panel = Panel("Panel", canvasObject, {0, 0}, {840, 860});
    panel->sprite = s;
    panel->type = ImageType::Sliced;
    Step();
    peekaro::testing::TempDir dir;
    std::string path = dir.str() + "/panel.png", error;
    ASSERT_TRUE(SdlRenderScreenshot(path, {1080, 1920}, error)) << error;
    auto png = Rasterizer::Installed()->LoadPng(path, error);
    ASSERT_TRUE(png) << error;
    // The points are the centre and one towards each of two opposite corners, all within the
    // stretched middle, x 162..918 and y 572..1348.
    for (Vec2 at : {Vec2{540, 960}, Vec2{300, 700}, Vec2{780, 1220}}) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
        EXPECT_EQ(png->at(static_cast<int>(at.x), static_cast<int>(at.y)),
                  (Rgba8{40, 200, 90, 255}));
    }
}

}  // namespace
}  // namespace peekaro::ui
