/*
 * Checks the order of level names, how the scene list is put together and how a scene is found in
 * it. The fixture makes level files in a temporary folder and swaps test builders into the
 * process-wide SceneRegistry, remembering what it displaced so that TearDown can put it back.
 * Because other builders are linked into the program, the list is compared with one worked out
 * from the registry by Expected, not with fixed text.
 */
#include "app/BuildList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/SceneRegistry.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

TEST(LevelNameLess, OrdersDigitRunsByValue) {
    // Listed in the order wanted. Normal2 comes before Normal10 because 2 is less than 10; Normal1
    // and Normal01 have equal values, and the one without the leading zero goes first.
    const std::vector<std::string> sorted = {"FindCats1", "FindCats2", "FindCats12", "Normal",
                                             "Normal1",   "Normal01",  "Normal2",    "Normal9",
                                             "Normal10",  "Normal10a", "Normal100",  "Premium3"};
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_FALSE(LevelNameLess(sorted[i], sorted[i])) << sorted[i];
        // Each pair is tried both ways round, so a comparison that called two different names
        // equal would fail too.
        for (size_t j = i + 1; j < sorted.size(); ++j) {
            EXPECT_TRUE(LevelNameLess(sorted[i], sorted[j])) << sorted[i] << " < " << sorted[j];
            EXPECT_FALSE(LevelNameLess(sorted[j], sorted[i])) << sorted[j] << " < " << sorted[i];
        }
    }
}

class BuildListTest : public ::testing::Test {
  protected:
    void TouchLevel(const std::string& fileName) {
        fs::create_directories(content.path() / "levels");
        std::ofstream(content.path() / "levels" / fileName) << "{}";
    }
    // Builders the program itself registered are put back afterwards.
    void TearDown() override {
        for (auto& [name, previous] : replaced) {
            if (previous) {
                SceneRegistry::RegisterBuilder(name, *previous);
            } else {
                SceneRegistry::Unregister(name);
            }
        }
    }
    // Use each name at most once in a test: a second call would save the test's own builder, and
    // TearDown, going through the entries in order, would leave that one registered.
    void Register(const std::string& name) {
        const SceneBuilder* previous = SceneRegistry::Find(name);
        replaced.emplace_back(name, previous ? std::optional(*previous) : std::nullopt);
        SceneRegistry::Unregister(name);
        SceneRegistry::RegisterBuilder(name, [](Scene&) {});
    }
    static std::vector<std::string> Names(const std::vector<SceneSource>& list) {
        std::vector<std::string> names;
        for (const auto& s : list) names.push_back(s.name);
        return names;
    }
    // The expected list around `levels`: the fixed scenes that have a builder, the levels, then
    // every other registered builder in name order. The program links builders of its own
    // ("Empty" and whatever the screens add), so those parts are read off the registry.
    static std::vector<std::string> Expected(const std::vector<std::string>& levels) {
        // Reads the registry as it stands now, so tests call it after their last Register or
        // Unregister.
        std::vector<std::string> names;
        for (auto fixed : kFixedScenes)
            if (SceneRegistry::Find(fixed)) names.emplace_back(fixed);
        names.insert(names.end(), levels.begin(), levels.end());
        for (const auto& name : SceneRegistry::Names()) {
            bool isFixed =
                std::find(kFixedScenes.begin(), kFixedScenes.end(), name) != kFixedScenes.end();
            bool isLevel = std::find(levels.begin(), levels.end(), name) != levels.end();
            // Fixed scenes are in the list already, and a builder that shares a level's name adds
            // no second entry.
            if (!isFixed && !isLevel) names.push_back(name);
        }
        return names;
    }

    testing::TempDir content;
    std::vector<std::pair<std::string, std::optional<SceneBuilder>>> replaced;
};

TEST_F(BuildListTest, FixedScenesWithBuildersThenLevelsThenOtherBuilders) {
    TouchLevel("Normal10.json");
    TouchLevel("Normal2.json");
    TouchLevel("FindCats1.json");
    TouchLevel("notes.txt");
    // A folder, in spite of its ending; it and the text file above must both stay out of the list.
    fs::create_directories(content.path() / "levels" / "Folder.json");
    Register("MainMenu");
    Register("Consent");
    Register("ZTestScene");

    auto list = MakeBuildList(content.path());
    auto names = Names(list);
    EXPECT_EQ(names, Expected({"FindCats1", "Normal2", "Normal10"}));
    // Consent, MainMenu, three levels, Empty and ZTestScene make seven.
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(names[0], "Consent");
    auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name); };
    EXPECT_LT(at("MainMenu"), at("FindCats1"));
    EXPECT_LT(at("Normal10"), at("Empty"));
    EXPECT_LT(at("Normal10"), at("ZTestScene"));
    // A name that is absent gives end(), which would also pass the comparison above.
    EXPECT_NE(at("ZTestScene"), names.end());
    // Builders feed builder entries, level files feed file entries.
    EXPECT_TRUE(list[0].builder);
    EXPECT_TRUE(list[0].jsonPath.empty());
    const SceneSource* level = FindScene(list, "Normal2");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->builder);
    EXPECT_EQ(fs::path(level->jsonPath), content.path() / "levels" / "Normal2.json");
}

TEST_F(BuildListTest, WithoutContentOnlyBuildersRemain) {
    auto list = MakeBuildList(std::nullopt);
    EXPECT_EQ(Names(list), Expected({}));
    EXPECT_NE(FindScene(list, "Empty"), nullptr);
    // A folder that does not exist counts as no content rather than as an error.
    auto missing = MakeBuildList(content.path() / "nowhere");
    EXPECT_EQ(Names(missing), Names(list));
}

TEST_F(BuildListTest, ALevelCannotTakeAFixedSceneName) {
    TouchLevel("MainMenu.json");
    TouchLevel("Normal1.json");
    Register("MainMenu");  // saved for TearDown, then removed
    SceneRegistry::Unregister("MainMenu");
    auto list = MakeBuildList(content.path());
    // Without a builder "MainMenu" is left out rather than filled from the level folder.
    EXPECT_EQ(FindScene(list, "MainMenu"), nullptr);
    EXPECT_EQ(Names(list), Expected({"Normal1"}));
}

TEST_F(BuildListTest, FindSceneMatchesExactlyFirstThenIgnoringCase) {
    // Two names that differ only in case: a search that ignored case from the outset would return
    // the same entry for both.
    Register("Peekaro");
    Register("peekaro");
    auto list = MakeBuildList(std::nullopt);
    ASSERT_NE(FindScene(list, "peekaro"), nullptr);
    EXPECT_EQ(FindScene(list, "peekaro")->name, "peekaro");
    EXPECT_EQ(FindScene(list, "Peekaro")->name, "Peekaro");
    ASSERT_NE(FindScene(list, "EMPTY"), nullptr);
    EXPECT_EQ(FindScene(list, "EMPTY")->name, "Empty");
    EXPECT_EQ(FindScene(list, "Emp"), nullptr);
}

}  // namespace
}  // namespace peekaro
