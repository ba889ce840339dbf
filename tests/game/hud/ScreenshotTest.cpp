// The gameplay interface drawn whole in software, written as a PNG to look at.

#include <filesystem>
#include <fstream>

#include "backends/sdl/SdlVideo.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

class HudScreenshotTest : public HudTest {};

TEST_F(HudScreenshotTest, GameplayScreenDrawsWithEveryBar) {
    nlohmann::json doc = SmallLevelJson();
    SetKinds(doc, 4);
    // A real level file instead, to look at the screen over real art.
    const char* file = std::getenv("PEEKARO_HUD_LEVEL");
    if (file) doc = nlohmann::json::parse(std::ifstream(file));
    StartLevel(doc);
    if (!file) {
        ASSERT_TRUE(Find("a0"));
        Tap(ScreenOf("a0"));
    } else if (!level->currentDetectableObjectList.empty()) {
        ui->StartRoutine(ui->ObjectDetected(level->currentDetectableObjectList[0]));
    }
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
