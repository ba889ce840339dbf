// The procedural backgrounds: every name draws a full, repeatable picture with structure where
// the objects sit, and the sprite library serves them by "bg:NAME".

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/render/Sprites.h"
#include "game/art/Backgrounds.h"

namespace peekaro::testing {
namespace {

constexpr int kStructureTop = 240;  // the lower two thirds of 720 rows

float Luma(Rgba8 p) {
    return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
}

// Distinct colours (5 bits a channel) in the lower two thirds.
size_t DistinctColoursBelow(const Image& img, int top) {
    std::set<uint32_t> colours;
    for (int y = top; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 p = img.at(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return colours.size();
}

// Share of rows in the lower two thirds that are not one flat band of colour: a plain fill or a
// vertical gradient scores 0.
float ShareOfVariedRows(const Image& img, int top) {
    int varied = 0;
    for (int y = top; y < img.height(); ++y) {
        float lo = 255, hi = 0;
        for (int x = 0; x < img.width(); ++x) {
            float l = Luma(img.at(x, y));
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
        if (hi - lo >= 10) ++varied;
    }
    return static_cast<float>(varied) / static_cast<float>(img.height() - top);
}

// Share of pixels whose colour differs clearly between two pictures of the same size.
float ShareOfDifferentPixels(const Image& a, const Image& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba8 p = a.at(x, y), q = b.at(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24)
                ++different;
        }
    return static_cast<float>(different) / static_cast<float>(a.width() * a.height());
}

// The first eight, shipped before there were themes: some are sky or sea all the way down.
const std::set<std::string> kFirstEight = {"meadow", "sea",  "sky",    "night",
                                           "sand",   "snow", "forest", "town"};

// Each picture drawn once for the checks that only read it.
const Image& Picture(const std::string& name) {
    static std::map<std::string, Image> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) it = pictures.emplace(name, shapeart::Background(name)).first;
    return it->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto n : shapeart::BackgroundNames()) out.emplace_back(n);
    return out;
}

TEST(Backgrounds, TheListHoldsEveryThemeOnce) {
    std::vector<std::string> names = Names();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* n :
         {"meadow", "sea", "sky", "night", "sand", "snow", "forest", "town", "harbour", "beach",
          "fair", "market", "city", "farm", "orchard", "garden", "cave", "room"})
        EXPECT_TRUE(unique.count(n)) << n;
}

class EachBackground : public ::testing::TestWithParam<std::string> {};

TEST_P(EachBackground, IsAnOpaquePictureDrawnTheSameEveryTime) {
    const Image& first = Picture(GetParam());
    ASSERT_EQ(first.width(), 360);
    ASSERT_EQ(first.height(), 720);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) ASSERT_EQ(first.at(x, y).a, 255) << x << "," << y;
    const Image second = shapeart::Background(GetParam());
    EXPECT_TRUE(std::equal(first.data(), first.data() + 360 * 720, second.data()));
}

TEST_P(EachBackground, HasStructureWhereTheObjectsSit) {
    const Image& img = Picture(GetParam());
    ASSERT_FALSE(img.empty());
    EXPECT_GE(DistinctColoursBelow(img, kStructureTop), 24u);
    // Ground with paths, planks, rows or tiles: most rows are more than one flat band.
    if (!kFirstEight.count(GetParam())) {
        EXPECT_GE(ShareOfVariedRows(img, kStructureTop), 0.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, EachBackground, ::testing::ValuesIn(Names()),
                         [](const auto& info) { return info.param; });

TEST(Backgrounds, NoTwoLookAlike) {
    std::vector<std::string> names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(ShareOfDifferentPixels(Picture(names[i]), Picture(names[j])), 0.2f)
                << names[i] << " and " << names[j];
}

TEST(Backgrounds, AnUnknownNameIsRefusedWithTheListOfNames) {
    EXPECT_TRUE(shapeart::Background("mars").empty());
    EXPECT_TRUE(shapeart::Background("Harbour").empty());
    EXPECT_TRUE(shapeart::Background("").empty());
    std::string error;
    EXPECT_FALSE(Sprites::TryGet("bg:mars", &error).has_value());
    EXPECT_NE(error.find("unknown background 'mars'"), std::string::npos) << error;
    for (const auto& n : Names()) EXPECT_NE(error.find(n), std::string::npos) << n;
    EXPECT_FALSE(Sprites::IsValidKey("bg:"));
}

struct KeyCase {
    const char* key;
    bool valid;
    const char* errorFragment;
};

class BackgroundKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BackgroundKeys, AreServedOrRejectedWithAReason) {
    const KeyCase& c = GetParam();
    std::string error;
    auto s = Sprites::TryGet(c.key, &error);
    EXPECT_EQ(s.has_value(), c.valid) << c.key << ": " << error;
    if (!c.valid) {
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BackgroundKeys,
                         ::testing::Values(KeyCase{"bg:meadow", true, ""},
                                           KeyCase{"bg:town", true, ""},
                                           KeyCase{"bg:mars", false, "unknown background"}));

TEST(Backgrounds, AreOpaqueTenByTwentyUnitPictures) {
    for (const char* name : {"meadow", "sea", "sky", "night", "sand", "snow", "forest", "town"}) {
        Sprite bg = Sprites::Get(std::string("bg:") + name);
        ASSERT_TRUE(bg.valid()) << name;
        EXPECT_NEAR(bg.size().x, 10, 1e-4) << name;
        EXPECT_NEAR(bg.size().y, 20, 1e-4) << name;
        const Image& img = bg.texture->image();
        for (int y = 0; y < img.height(); y += 37)
            for (int x = 0; x < img.width(); x += 29)
                ASSERT_EQ(img.at(x, y).a, 255) << name << " " << x << "," << y;
    }
    // Sky at the top, grass lower down.
    const Image& m = Sprites::Get("bg:meadow").texture->image();
    EXPECT_GT(m.at(5, 5).b, m.at(5, 5).g);
    EXPECT_GT(m.at(5, 600).g, m.at(5, 600).b);
}

TEST(Backgrounds, NewThemesAreTenByTwentyUnitSprites) {
    for (const char* key : {"bg:harbour", "bg:room", "bg:cave"}) {
        std::string error;
        auto s = Sprites::TryGet(key, &error);
        ASSERT_TRUE(s.has_value()) << key << ": " << error;
        EXPECT_NEAR(s->size().x, 10, 1e-4) << key;
        EXPECT_NEAR(s->size().y, 20, 1e-4) << key;
        EXPECT_EQ(s->key, key);
    }
}

// A few pictures, sampled where their theme says what must be there.
TEST(Backgrounds, ThemesShowTheirScene) {
    auto at = [](const Image& img, int x, int y) { return img.at(x, y); };
    const Image& city = Picture("city");
    EXPECT_LT(Luma(at(city, 180, 10)), 40);  // night sky
    const Image& beach = Picture("beach");
    EXPECT_GT(at(beach, 20, 250).b, at(beach, 20, 250).r);  // sea
    EXPECT_GT(at(beach, 20, 650).r, at(beach, 20, 650).b);  // sand
    const Image& cave = Picture("cave");
    EXPECT_LT(Luma(at(cave, 5, 5)), 50);  // dark rock
    const Image& room = Picture("room");
    // Wallpaper above, wooden floor below: warm, red over blue.
    EXPECT_GT(at(room, 20, 20).r, at(room, 20, 20).b);
    EXPECT_GT(at(room, 20, 700).r, at(room, 20, 700).b + 40);
}

}  // namespace
}  // namespace peekaro::testing
