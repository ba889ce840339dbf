// The gameplay interface drawn whole in software, written as a PNG to look at.

#include <filesystem>

#include "backends/sdl/SdlVideo.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

class HudScreenshotTest : public HudTest {};

TEST_F(HudScreenshotTest, GameplayScreenDrawsWithEveryBar) {
    nlohmann::json level = SmallLevelJson();
    SetKinds(level, 4);
    StartLevel(level);
    SceneObject* a0 = Find("a0");
    ASSERT_TRUE(a0);
    Tap(ScreenOf("a0"));
    Step(20);
    const char* out = std::getenv("PEEKARO_HUD_SHOT");
    const std::filesystem::path path = out ? out : (dir.path() / "hud.png").string();
    std::string error;
    ASSERT_TRUE(SdlRenderScreenshot(path.string(), {540, 960}, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (const char* panel = std::getenv("PEEKARO_HUD_PANEL")) {
        Ui(panel)->SetActive(true);
        ASSERT_TRUE(SdlRenderScreenshot(path.string() + ".panel.png", {540, 960}, error)) << error;
    }
}

}  // namespace
}  // namespace peekaro::testing
