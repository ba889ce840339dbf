#include "app/BuildList.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/SceneRegistry.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

TEST(LevelNameLess, OrdersDigitRunsByValue) {
    const std::vector<std::string> sorted = {"FindCats1", "FindCats2", "FindCats12", "Normal",
                                             "Normal1",   "Normal01",  "Normal2",    "Normal9",
                                             "Normal10",  "Normal10a", "Normal100",  "Premium3"};
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_FALSE(LevelNameLess(sorted[i], sorted[i])) << sorted[i];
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
    void TearDown() override {
        for (const auto& name : registered) SceneRegistry::Unregister(name);
    }
    void Register(const std::string& name) {
        SceneRegistry::RegisterBuilder(name, [](Scene&) {});
        registered.push_back(name);
    }
    static std::vector<std::string> Names(const std::vector<SceneSource>& list) {
        std::vector<std::string> names;
        for (const auto& s : list) names.push_back(s.name);
        return names;
    }

    testing::TempDir content;
    std::vector<std::string> registered;
};

TEST_F(BuildListTest, FixedScenesWithBuildersThenLevelsThenOtherBuilders) {
    TouchLevel("Normal10.json");
    TouchLevel("Normal2.json");
    TouchLevel("FindCats1.json");
    TouchLevel("notes.txt");
    fs::create_directories(content.path() / "levels" / "Folder.json");
    Register("MainMenu");
    Register("Consent");
    Register("ZTestScene");

    auto list = MakeBuildList(content.path());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Consent", "MainMenu", "FindCats1", "Normal2",
                                                     "Normal10", "Empty", "ZTestScene"}));
    // Builders feed builder entries, level files feed file entries.
    EXPECT_TRUE(list[0].builder);
    EXPECT_TRUE(list[0].jsonPath.empty());
    EXPECT_FALSE(list[3].builder);
    EXPECT_EQ(fs::path(list[3].jsonPath), content.path() / "levels" / "Normal2.json");
}

TEST_F(BuildListTest, WithoutContentOnlyBuildersRemain) {
    auto list = MakeBuildList(std::nullopt);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Empty"}));
    auto missing = MakeBuildList(content.path() / "nowhere");
    EXPECT_EQ(Names(missing), (std::vector<std::string>{"Empty"}));
}

TEST_F(BuildListTest, ALevelCannotTakeAFixedSceneName) {
    TouchLevel("MainMenu.json");
    TouchLevel("Normal1.json");
    auto list = MakeBuildList(content.path());
    // "MainMenu" has no builder, so it is left out rather than filled from the level folder.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Normal1", "Empty"}));
}

TEST_F(BuildListTest, FindSceneMatchesExactlyFirstThenIgnoringCase) {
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
