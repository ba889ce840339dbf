// The level validator: each fixture breaks exactly one rule and gets exactly that problem; the
// shipped levels pass; a file the loader refuses gives the loader's message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/LevelCheck.h"
#include "support/TestSupport.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;

// The fixtures are read from the source tree, so they need not be copied next to the test program.
const fs::path kFixtures = fs::path(PEEKARO_SOURCE_DIR) / "tests/tools/levels/fixtures";

// One row per fixture. The object's name and id are compared whole, but `fragment` only has to
// occur in the message, so the measured values around it can change without breaking the row.
struct BrokenRule {
    const char* fixture;
    const char* object;  // name of the object the problem is reported on
    const char* id;
    const char* fragment;
};

class BrokenFixture : public ::testing::TestWithParam<BrokenRule> {};

// One broken rule may be reported more than once, so the count has only a lower bound. The loop
// then holds each problem to the same object, id and fragment, which makes a problem from a second
// rule fail the test.
TEST_P(BrokenFixture, ReportsExactlyThatRule) {
    const BrokenRule& rule = GetParam();
    const std::string path = (kFixtures / (std::string(rule.fixture) + ".json")).string();
    const auto problems = ValidateFile(path);
    // Without this check an empty list would pass, as the loop below would have nothing to
    // compare.
    ASSERT_GE(problems.size(), 1u);
    for (const auto& p : problems) {
        EXPECT_EQ(p.file, path);
        EXPECT_EQ(p.object, rule.object) << p.Format();
        EXPECT_EQ(p.id, rule.id) << p.Format();
        EXPECT_NE(p.message.find(rule.fragment), std::string::npos) << p.Format();
        // The formatted line has to name the file and the id too, for example "(id coin0)", since
        // objects can share a name.
        const std::string line = p.Format();
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("(id ") + rule.id + ")"), std::string::npos) << line;
    }
}

// The last argument names each test after its fixture. GoogleTest needs such names to be unique
// and made of letters, digits and underscores, so a new fixture's file name has to keep to that.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenFixture,
    ::testing::Values(
        BrokenRule{"kind_order", "Level", "level", "kind table entry "},
        BrokenRule{"coin_untagged", "Coin", "coin0", "not tagged \"Coin\""},
        BrokenRule{"coin_kind", "Coin", "coin0", "which has an entry in the kind table"},
        BrokenRule{"coin_picture", "Coin", "coin0", "first child of its first child"},
        BrokenRule{"outside_camera", "Cat", "cat", "outside area 0's camera rectangle"},
        BrokenRule{"too_small", "Dog", "dog", "reference pixels across"},
        BrokenRule{"covered", "Dog", "dog", "covered by props drawn above it (Bush)"},
        BrokenRule{"overlap", "Cat", "cat", "overlaps the collider of Dog (id dog)"},
        BrokenRule{"no_object", "Level", "level", "area 1 has no object to find"},
        BrokenRule{"cover_layer", "Fog", "fog", "not the ignored layer 9"},
        BrokenRule{"cover_below", "Fog", "fog", "is drawn below Fox"},
        BrokenRule{"unlock_state", "Unlock Effect", "unlock1", "no state \"AreaUnlock\""},
        BrokenRule{"meta_count", "Level", "level",
                   "meta.objectsToFind is 4, but the file has 3 objects to find"}),
    [](const auto& info) { return std::string(info.param.fixture); });

TEST(Validate, ObjectsOfAChallengeLevelCountTowardsItsCategory) {
    // The rule follows the file's name: FindCats1.json is a level of the cats mode.
    const std::string path = (kFixtures / "category" / "FindCats1.json").string();
    const auto problems = ValidateFile(path);
    // One problem means that only the dog is reported and the file's other objects pass under the
    // cats mode.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].object, "Dog");
    EXPECT_EQ(problems[0].message,
              "counts towards None, but the objects of a FindCats level count towards Cat");
    // The same objects under a name of no mode break no rule.
    EXPECT_TRUE(ValidateFile((kFixtures / "valid.json").string()).empty());
}

// The second argument of ValidateFile maps a mode to the component types its levels need. The
// first call leaves it out and gets the built-in need for a LevelFailedByTimer.
TEST(Validate, ALimitedLevelHoldsItsModesComponentsOnceTheyExist) {
    const std::string path = (kFixtures / "category" / "FindObjectsLimitedTime1.json").string();
    // The game's own rule: a timed level needs the timer, which this one lacks.
    const auto lacking = ValidateFile(path);
    ASSERT_EQ(lacking.size(), 1u);
    EXPECT_EQ(lacking[0].message,
              "a FindObjectsLimitedTime level needs a LevelFailedByTimer component, and no object "
              "has one");
    // A type the game has and the level lacks, one it has and the level holds, and one that
    // does not exist.
    const auto missing = ValidateFile(path, {{"FindObjectsLimitedTime", {"ParticleSystem"}}});
    // The single problem shows that a table passed in replaces the built-in one: the fixture still
    // lacks its timer, but only the ParticleSystem is asked for.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message,
              "a FindObjectsLimitedTime level needs a ParticleSystem component, and no object "
              "has one");
    // The fixture holds an Animator, so this need is met.
    EXPECT_TRUE(ValidateFile(path, {{"FindObjectsLimitedTime", {"Animator"}}}).empty());
    // A type name that is not known is passed over, so a table can list a component before it
    // exists.
    EXPECT_TRUE(ValidateFile(path, {{"FindObjectsLimitedTime", {"NoSuchComponent"}}}).empty());
    // Other modes are not asked.
    EXPECT_TRUE(ValidateFile((kFixtures / "valid.json").string(),
                             {{"FindObjectsLimitedTime", {"ParticleSystem"}}})
                    .empty());
}

TEST(Validate, ValidFixtureAndShippedLevelsPass) {
    std::vector<fs::path> files = {kFixtures / "valid.json"};
    // A new shipped level has to be added to this list by hand to be checked here.
    for (const char* name : {"Normal1", "Normal2", "Normal3"})
        files.push_back(fs::path(PEEKARO_SOURCE_DIR) / "content/levels" /
                        (std::string(name) + ".json"));
    for (const auto& file : files) {
        const auto problems = ValidateFile(file.string());
        // The streamed text is evaluated only when the expectation fails, so `front()` is not
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << file << ": " << problems.front().Format();
    }
}

// Three failures are covered: a value of the wrong type, a file that does not exist and JSON that
// ends too early. Each has to come back as one problem, not as an exception.
TEST(Validate, MalformedFilesGiveTheLoadersMessage) {
    const std::string path = (kFixtures / "malformed.json").string();
    auto problems = ValidateFile(path);
    ASSERT_EQ(problems.size(), 1u);
    // The whole line is compared, so the path to the bad value, with its indices counted from
    // zero, is part of what is tested.
    EXPECT_EQ(problems[0].Format(),
              path + ": objects[3].components[2].uniqueIndex: expected an integer, got \"one\"");

    const auto missing = ValidateFile((kFixtures / "no_such_level.json").string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].Format().find("no_such_level.json"), std::string::npos);

    testing::TempDir dir;
    const fs::path cut = dir.path() / "cut.json";
    {
        // The inner block closes the stream, which puts the text on disk before ValidateFile opens
        // the file.
        std::ofstream out(cut);
        out << "{\"objects\": [{\"id\": \"a\", \"name\": ";
    }
    problems = ValidateFile(cut.string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Format().find("cut.json"), std::string::npos) << problems[0].Format();
}

}  // namespace
}  // namespace peekaro::levels
