// The showcase scene rendered headless with the software renderer into a PNG, checked at
// chosen pixels: the hole shows the scene, the overlay darkens the rest, emoji are in colour,
// and the interface's text, button and strip are drawn on top.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ShowcaseScene.h"
#include "backends/sdl/SdlVideo.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

using L = ShowcaseLayout;
constexpr int kW = 540, kH = 960;
constexpr float kUiScale = kW / 1080.0f;

int Luma(Rgba8 p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}

class ShowcaseScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        const SceneBuilder* builder = SceneRegistry::Find("Showcase");
        ASSERT_NE(builder, nullptr) << "the showcase registers itself by name";
        engine.scenes().AddToBuildList({"Showcase", "", *builder});
        video = SdlVideo::CreateHeadless(kW, kH);
        ASSERT_NE(video, nullptr);
        std::string error;
        ASSERT_NE(engine.scenes().LoadSceneNow("Showcase", LoadSceneMode::Single, &error), nullptr)
            << error;
        engine.RunFrames(20);  // layout settles, confetti falls into view
    }

    Image Shot(const std::string& name) {
        // PEEKARO_KEEP_SCREENSHOTS=DIR keeps the pictures for a look.
        const char* keep = std::getenv("PEEKARO_KEEP_SCREENSHOTS");
        const std::string path =
            (keep && *keep ? std::string(keep) : dir.str()) + "/showcase-" + name + ".png";
        std::string error;
        EXPECT_TRUE(video->SaveScreenshot(path, error)) << error;
        auto img = Rasterizer::Installed()->LoadPng(path, error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? *img : Image(kW, kH);
    }
    // Pixel under a world point; image rows run from the top.
    Rgba8 AtWorld(const Image& img, Vec2 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(Vec3(world));
        return img.at(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
    }
    // Pixel under an interface point in reference units from the bottom left.
    Rgba8 AtUi(const Image& img, Vec2 ref) {
        return img.at(static_cast<int>(ref.x * kUiScale),
                      kH - 1 - static_cast<int>(ref.y * kUiScale));
    }
    template <class F>
    int CountInUi(const Image& img, Rect ref, F pred) {
        int n = 0;
        for (int y = static_cast<int>(ref.y * kUiScale);
             y < static_cast<int>(ref.yMax() * kUiScale); ++y)
            for (int x = static_cast<int>(ref.x * kUiScale);
                 x < static_cast<int>(ref.xMax() * kUiScale); ++x)
                if (pred(img.at(x, kH - 1 - y))) ++n;
        return n;
    }
    void SetActive(const char* name, bool active) {
        SceneObject* o = engine.scenes().GetActiveScene()->FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        o->SetActive(active);
    }

    TempDir dir;
    Engine engine;
    std::unique_ptr<SdlVideo> video;
};

TEST_F(ShowcaseScreenshot, TheHoleShowsTheSceneAndTheOverlayDarkensTheRest) {
    Image dimmed = Shot("dimmed");
    SetActive("Dimming overlay", false);
    Image clear = Shot("clear");

    // Inside the hole (the cat and the meadow just above it): the same with or without overlay.
    for (Vec2 p : {L::kCat, L::kCat + Vec2{0, 0.62f}, L::kCat + Vec2{-0.6f, -0.1f}}) {
        Rgba8 a = AtWorld(dimmed, p), b = AtWorld(clear, p);
        EXPECT_NEAR(a.r, b.r, 3) << p.x << "," << p.y;
        EXPECT_NEAR(a.g, b.g, 3) << p.x << "," << p.y;
        EXPECT_NEAR(a.b, b.b, 3) << p.x << "," << p.y;
    }
    // Outside it: darkened to about 40 %.
    for (Vec2 p : {L::kApple, Vec2{0.5f, -1.0f}, L::kCat + Vec2{1.3f, 0}, Vec2{2.2f, -3.0f}}) {
        int dark = Luma(AtWorld(dimmed, p)), light = Luma(AtWorld(clear, p));
        EXPECT_GT(light, 40) << p.x << "," << p.y;
        EXPECT_LT(dark, light * 0.55f) << p.x << "," << p.y;
        EXPECT_GT(dark, light * 0.25f) << p.x << "," << p.y;
    }
}

TEST_F(ShowcaseScreenshot, EmojiAreDrawnInColour) {
    Image img = Shot("colour");
    // The cat's face is orange-yellow: far from grey and from the green meadow around it.
    Rgba8 cat = AtWorld(img, L::kCat + Vec2{0, -0.05f});
    EXPECT_GT(cat.r - cat.b, 100) << int(cat.r) << " " << int(cat.g) << " " << int(cat.b);
    EXPECT_GT(cat.r, cat.g);
    // The apple under the overlay is still red, only darker.
    Rgba8 apple = AtWorld(img, L::kApple);
    EXPECT_GT(apple.r, apple.g + 40);
    EXPECT_GT(apple.r, apple.b + 40);
}

TEST_F(ShowcaseScreenshot, InterfaceTextButtonAndStripAreDrawnOnTop) {
    Image img = Shot("ui");
    // The title's glyphs: white letters and the yellow markup word on a dark blue panel.
    Rect inner{L::kTitle.x + 30, L::kTitle.y + 30, L::kTitle.width - 60, L::kTitle.height - 60};
    const int white =
        CountInUi(img, inner, [](Rgba8 p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    const int yellow =
        CountInUi(img, inner, [](Rgba8 p) { return p.r > 220 && p.g > 170 && p.b < 130; });
    EXPECT_GT(white, 150);
    EXPECT_GT(yellow, 60);
    SetActive("Title", false);
    Image untitled = Shot("untitled");
    EXPECT_LT(
        CountInUi(untitled, inner, [](Rgba8 p) { return p.r > 220 && p.g > 220 && p.b > 220; }), 5);

    // The button panel is green, on top of the dimming overlay.
    Rgba8 button = AtUi(img, {L::kButton.x + 40, L::kButton.y + L::kButton.height / 2});
    EXPECT_GT(button.g, button.r + 60);
    EXPECT_GT(button.g, 120);
    // The strip is a light panel holding colour emoji.
    Rgba8 stripEdge = AtUi(img, {L::kStrip.x + 12, L::kStrip.y + L::kStrip.height / 2});
    EXPECT_GT(Luma(stripEdge), 200);
    const int colourful = CountInUi(img, L::kStrip, [](Rgba8 p) {
        return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 120;
    });
    EXPECT_GT(colourful, 500);
}

}  // namespace
}  // namespace peekaro::testing
