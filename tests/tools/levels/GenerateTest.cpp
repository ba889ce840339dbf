// The level generator: the same plan gives the same file, the shipped files are what it writes,
// difficulty grows with the level number, and a challenge level hides only its category.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "levels/LevelCatalog.h"
#include "levels/LevelCheck.h"
#include "levels/LevelThemes.h"
#include "levels/LevelWriter.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLevels = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";

// Binary mode keeps line endings untouched, so the comparison with generated text is byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through the writer and the formatter in memory, so plans can be compared without touching
// the disk.
std::string Written(const LevelPlan& plan) {
    return FormatLevel(WriteLevel(plan));
}

// The findable objects of a written level (coins left out), by area.
std::vector<std::vector<json>> Findables(const json& level) {
    // Filled while the objects are walked once, so an area has to stand in the file before the
    // objects that name it as parent. An object whose parent is not yet known makes areaOf.at
    // throw.
    std::map<std::string, size_t> areaOf;
    std::vector<std::vector<json>> areas;
    for (const auto& o : level["objects"]) {
        const std::string id = o["id"];
        // An area is told by having no parent and an id that starts with "area". Areas are
        // numbered in file order, so the first one met gets index 0.
        if (!o.contains("parent") && id.starts_with("area")) {
            areaOf[id] = areas.size();
            areas.emplace_back();
        }
        // The check for components comes before they are read, because indexing a const json
        // object with a missing key is undefined behaviour.
        if (o.value("tag", "") == "Coin" || !o.contains("components")) continue;
        for (const auto& c : o["components"])
            if (c["type"] == "DetectableObject") areas[areaOf.at(o["parent"])].push_back(o);
    }
    return areas;
}

TEST(Generate, SamePlanSameBytesOtherSeedOtherLayout) {
    const LevelPlan plan = *ShippedLevel("FindBalloons2");
    EXPECT_EQ(Written(plan), Written(plan));
    LevelPlan other = plan;
    // The seed is the one field that differs between the two plans, so any difference in the text
    // comes from it.
    other.seed += 1;
    EXPECT_NE(Written(plan), Written(other));
    // Only the layout moves: the same areas and the same number of things in them.
    const auto a = Findables(WriteLevel(plan)), b = Findables(WriteLevel(other));
    // This must stop the test on failure, since the loop below uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k].size(), b[k].size());
}

TEST(Generate, ShippedFilesAreWhatTheGeneratorWrites) {
    // Collects the expected file names for the second loop. The first loop finds planned levels
    // that are missing or stale, the second finds files that no plan accounts for, such as one
    // left behind after a rename.
    std::set<std::string> planned;
    for (const LevelPlan& plan : ShippedLevels()) {
        planned.insert(plan.name + ".json");
        const fs::path file = kLevels / (plan.name + ".json");
        ASSERT_TRUE(fs::exists(file)) << file << " is missing: run peekaro-levels generate";
        // With the comparison inside EXPECT_TRUE a mismatch prints just the message, where
        // EXPECT_EQ would print both level files.
        EXPECT_TRUE(ReadFile(file) == Written(plan))
            << file << " differs from what the generator writes: run peekaro-levels generate";
    }
    for (const auto& e : fs::directory_iterator(kLevels))
        EXPECT_TRUE(planned.contains(e.path().filename().string()))
            << e.path() << " is not a shipped level of the generator";
}

TEST(Generate, EveryModeShipsItsLevels) {
    std::map<std::string, int> perMode;
    std::set<std::string> names;
    for (const LevelPlan& plan : ShippedLevels()) {
        // The mode is the part of the name before its first digit, so "FindCats3" counts towards
        // "FindCats".
        perMode[plan.name.substr(0, plan.name.find_first_of("0123456789"))]++;
        EXPECT_TRUE(names.insert(plan.displayName).second) << plan.displayName << " twice";
        EXPECT_FALSE(plan.face.empty()) << plan.name;
    }
    // A mode with no level at all reads as 0 here, so it fails the comparison instead of throwing.
    // The totals, 12 + 7 * 6 = 54, are the count the command test expects from validating the
    // shipped files.
    EXPECT_EQ(perMode["Normal"], 12);
    for (const char* mode : {"FindCats", "FindBalloons", "FindFruits", "FindEmojis",
                             "FindObjectsLimitedTime", "FindObjectsLimitedMoves", "Premium"})
        EXPECT_EQ(perMode[mode], 6) << mode;
    EXPECT_EQ(ShippedLevel("Normal1")->displayName, "Rural Island");
    EXPECT_EQ(ShippedLevel("Normal1")->areaSettings.size(), 2u);
}

TEST(Generate, DifficultyGrowsWithTheLevelNumber) {
    // Comparing each difficulty from 1 to 11 with the next one covers the whole range from 1 to
    // 12.
    for (int d = 1; d < 12; ++d) {
        const LevelShape easy = ShapeFor(d), hard = ShapeFor(d + 1);
        SCOPED_TRACE("difficulty " + std::to_string(d));
        EXPECT_LE(easy.objectsPerArea, hard.objectsPerArea);
        EXPECT_LE(easy.bigPropsPerArea, hard.bigPropsPerArea);
        EXPECT_LE(easy.frontsPerArea, hard.frontsPerArea);
        // The sizes run the other way from the counts: objects may only shrink as the difficulty
        // rises, because smaller things are harder to find.
        EXPECT_GE(easy.maxObjectSize, hard.maxObjectSize);
        EXPECT_GE(easy.minObjectSize, hard.minObjectSize);
        EXPECT_LE(easy.maxFrontCover, hard.maxFrontCover);
    }
    // The steps above may be equal, so a shape that never changed would pass them. This asks for
    // real growth between the two ends.
    EXPECT_LT(ShapeFor(1).objectsPerArea, ShapeFor(12).objectsPerArea);
    // The normal levels get more areas and more to find as they go.
    size_t lastAreas = 0, lastObjects = 0, firstObjects = 0;
    for (int n = 1; n <= 12; ++n) {
        const LevelPlan plan = *ShippedLevel("Normal" + std::to_string(n));
        size_t objects = 0;
        for (const auto& area : Findables(WriteLevel(plan))) objects += area.size();
        // Both running values start at 0, so the first level passes and each later one is held
        // against the level before it.
        EXPECT_GE(plan.areaSettings.size(), lastAreas) << plan.name;
        EXPECT_GE(objects, lastObjects) << plan.name;
        if (n == 1) firstObjects = objects;
        lastAreas = plan.areaSettings.size();
        lastObjects = objects;
    }
    // After the loop lastObjects belongs to Normal12. If Normal1 hid 10 objects, Normal12 would
    // need at least 20.
    EXPECT_GE(lastObjects, 2 * firstObjects);
}

TEST(Generate, ChallengeLevelsHideOnlyTheirCategory) {
    // Each mode maps to two spellings: the category name used to look up its pictures, and the
    // achievementType its findable objects carry in the level file. They differ in more than case,
    // as with "faces" and "Emoji".
    const std::map<std::string, std::pair<std::string, std::string>> modes = {
        {"FindCats", {"cats", "Cat"}},
        {"FindBalloons", {"balloons", "Balloon"}},
        {"FindFruits", {"fruits", "Fruits"}},
        {"FindEmojis", {"faces", "Emoji"}}};
    for (const auto& [mode, category] : modes) {
        std::set<std::string> pictures;
        // Sprites in a level file are named with the prefix "emoji:", so it is added here to let
        // whole names be compared.
        for (const Picture& p : CategoryNamed(category.first)) pictures.insert("emoji:" + p.emoji);
        for (int n = 1; n <= 6; ++n) {
            const json level = WriteLevel(*ShippedLevel(mode + std::to_string(n)));
            for (const auto& area : Findables(level))
                for (const auto& o : area)
                    for (const auto& c : o["components"]) {
                        if (c["type"] == "SpriteRenderer") {
                            EXPECT_TRUE(pictures.contains(c["sprite"]))
                                << mode << n << " hides " << c["sprite"];
                        }
                        if (c["type"] == "DetectableObject") {
                            EXPECT_EQ(c["achievementType"], category.second) << mode << n;
                        }
                    }
        }
    }
}

TEST(Generate, RefusesAPlanItCannotWrite) {
    LevelPlan plan = *ShippedLevel("Normal1");
    // Normal1 is planned with two areas, so a single setting leaves the plan one short.
    plan.areaSettings = {"meadow"};
    EXPECT_THROW(WriteLevel(plan), std::runtime_error);
    // The count is back to two, so this time the refusal has to come from the setting "moon" and
    // not from the number of areas.
    plan.areaSettings = {"meadow", "moon"};
    EXPECT_THROW(WriteLevel(plan), std::runtime_error);
}

}  // namespace
}  // namespace peekaro::levels
