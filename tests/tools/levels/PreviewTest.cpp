// The level previewer: a PNG of the level's size with a real picture in it, and the overlay's
// colours only when asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Rasterizer.h"
#include "levels/LevelCheck.h"
#include "levels/LevelPreview.h"
#include "support/TestSupport.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(PEEKARO_SOURCE_DIR) / "content/levels";

// The conversion cuts off the fraction, so 0.5 becomes 127 and not 128. Count looks for exact
// bytes, so the rounding here has to agree with what ends up in the picture.
Rgba8 ToRgba8(Color c) {
    return {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
}

// Only exact matches of red, green and blue count and alpha is ignored. A pixel where the colour
// is blended with what lies under it is not counted.
int Count(const Image& img, Rgba8 colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 p = img.at(x, y);
            n += p.r == colour.r && p.g == colour.g && p.b == colour.b;
        }
    return n;
}

// Looks at every seventh pixel in both directions, about one in 49, so the result is a lower bound
// on the colours in the picture.
size_t DistinctColours(const Image& img) {
    std::set<uint32_t> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7) {
            const Rgba8 p = img.at(x, y);
            // Packs the three channels into one number so that a set can tell colours apart: red
            // 1, green 2 and blue 3 give 0x010203.
            seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    return seen.size();
}

// A negative area asks for the whole level; from 0 up it is the index of one area.
struct Case {
    const char* name;
    const char* level;
    int area;
    bool overlay;
};

class Preview : public ::testing::TestWithParam<Case> {};

TEST_P(Preview, WritesThePictureOfTheLevel) {
    const Case& c = GetParam();
    testing::TempDir dir;
    PreviewOptions options;
    options.levelFile = (kLevels / (std::string(c.level) + ".json")).string();
    options.output = (dir.path() / "preview.png").string();
    options.area = c.area;
    options.overlay = c.overlay;
    std::string error;
    Vec2 size;
    ASSERT_TRUE(RenderPreview(options, error, &size)) << error;

    // The view of one area has the fixed reference size. For a whole level the size depends on the
    // level's rectangle, so the test loads the level itself and works the size out from that.
    Vec2 expected{kReferenceWidth, kReferenceHeight};
    if (c.area < 0) {
        auto loaded = LoadedLevel::Load(options.levelFile, error);
        ASSERT_TRUE(loaded) << error;
        expected = WholeLevelPictureSize(LevelRect(*loaded->level()));
    }
    EXPECT_EQ(size, expected);
    // Reading the PNG back checks the file that was really written, and not just the size
    // RenderPreview reports.
    auto img = Rasterizer::Installed()->LoadPng(options.output, error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width(), int(expected.x));
    EXPECT_EQ(img->height(), int(expected.y));
    EXPECT_GT(DistinctColours(*img), 50u) << "a level is more than a few flat colours";

    for (Color overlay : {kFindableOverlay, kCoinOverlay, kCameraRectOverlay}) {
        // Without the overlay the count has to be exactly 0, so the art of these levels must not
        // use any of the three overlay colours by chance.
        const int n = Count(*img, ToRgba8(overlay));
        // The whole level shows every camera rectangle; an area's view lies inside its own.
        if (!c.overlay)
            EXPECT_EQ(n, 0);
        else if (overlay == kCameraRectOverlay && c.area >= 0)
            continue;
        else
            EXPECT_GT(n, 200) << "overlay colour missing";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Preview,
                         ::testing::Values(Case{"Normal1Whole", "Normal1", -1, false},
                                           Case{"Normal1WholeOverlay", "Normal1", -1, true},
                                           Case{"Normal2Area1", "Normal2", 1, false},
                                           Case{"Normal3Area0Overlay", "Normal3", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewErrors, NamesWhatIsWrong) {
    testing::TempDir dir;
    struct Bad {
        std::string level;
        int area;
        std::string output;
        const char* fragment;
    };
    const std::string normal1 = (kLevels / "Normal1.json").string();
    // Each entry has one thing wrong: an area past the end, a level file that does not exist, and
    // an output folder that does not exist. Normal1 has two areas, 0 and 1, so 2 is the first
    // index that must be refused.
    for (const Bad& bad : {
             Bad{normal1, 2, (dir.path() / "a.png").string(), "there is no area 2"},
             Bad{(dir.path() / "none.json").string(), -1, (dir.path() / "b.png").string(),
                 "none.json"},
             Bad{normal1, -1, (dir.path() / "no/such/dir/c.png").string(), "c.png"},
         }) {
        // The values are filled in by position, with the output before the area, while Bad holds
        // the area before the output. Reordering the fields of PreviewOptions would change what
        // these values mean.
        PreviewOptions options{bad.level, bad.output, bad.area, false};
        std::string error;
        EXPECT_FALSE(RenderPreview(options, error));
        // The message has to name the area or file at fault, so a general failure text would not
        // pass.
        EXPECT_NE(error.find(bad.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace peekaro::levels
