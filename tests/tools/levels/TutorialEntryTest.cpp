// The first-play tutorial the generator writes: only into the level a new player starts with,
// with two objects of one kind it can name, in the opening view and with nothing in front.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "levels/LevelCatalog.h"
#include "levels/LevelTutorial.h"
#include "levels/LevelWriter.h"

namespace peekaro::levels {
namespace {

using nlohmann::json;

// The search goes by the prefab's name, and null means the level has no tutorial. The pointer
// leads into `level`, so the level has to outlive it.
const json* TutorialOf(const json& level) {
    for (const auto& o : level["objects"])
        if (o.value("prefab", "") == "PeekaroTutorialSet") return &o;
    return nullptr;
}

// The ids keep the order of the entry's list, so comparing the result with an expected list checks
// the order of the clicks as well.
std::vector<std::string> ClickList(const json& entry) {
    std::vector<std::string> ids;
    for (const auto& ref : entry["components"][0]["detectableObjectToClickList"])
        ids.push_back(ref["ref"]);
    return ids;
}

std::string FirstWords(const json& entry) {
    return entry["overrides"]["TutorialCanvas/Lesson1/Instruction1/Text"]["components"][0]["text"];
}

// The comparison works both ways: it fails when Normal1 has no tutorial and when another shipped
// level has one.
TEST(TutorialEntry, OnlyTheFirstNormalLevelTeaches) {
    for (const LevelPlan& plan : ShippedLevels()) {
        const json level = WriteLevel(plan);
        EXPECT_EQ(TutorialOf(level) != nullptr, plan.name == "Normal1") << plan.name;
    }
    // The level is kept in a named variable because `entry` points into it.
    const json normal1 = WriteLevel(*ShippedLevel("Normal1"));
    const json* entry = TutorialOf(normal1);
    ASSERT_TRUE(entry);
    const std::vector<std::string> clicks = ClickList(*entry);
    ASSERT_EQ(clicks.size(), 2u);
    std::vector<std::string> pictures;
    for (const auto& o : normal1["objects"])
        for (const std::string& id : clicks)
            if (o["id"] == id) {
                EXPECT_EQ(o.value("parent", ""), "area0") << id << " is not in the first area";
                pictures.push_back(o["components"][0]["sprite"]);
            }
    // An id that matches no object leaves fewer than two pictures, and one shared by several
    // objects gives more. The check also guards the two indexed reads below.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], pictures[1]) << "the words name one kind";
    EXPECT_EQ(pictures[0], "emoji:1F416");
    EXPECT_EQ(FirstWords(*entry), "<b>Tap the pig!</b>");
}

TEST(TutorialEntry, TakesTheFirstNamedKindWithTwoClearObjectsInTheOpeningView) {
    struct Case {
        const char* name;
        std::vector<TutorialCandidate> area;
        std::vector<std::string> clicks;  // empty: no tutorial can be written
        const char* words;
    };
    // Pig B lies at (-1, 0.5), about 1.1 from the origin, and pig A at (2, 3), about 3.6, so pig B
    // is clicked first. Goat A at about 2.2 comes before goat B at 2.5, even where the case lists
    // goat B first.
    const TutorialCandidate pigA{"pigA", "1F416", 2.0f, 3.0f, 0.4f, 0};
    const TutorialCandidate pigB{"pigB", "1F416", -1.0f, 0.5f, 0.4f, 0};
    const TutorialCandidate goatA{"goatA", "1F410", 1.0f, -2.0f, 0.5f, 0};
    const TutorialCandidate goatB{"goatB", "1F410", -2.0f, 1.5f, 0.5f, 0};
    TutorialCandidate pigHidden = pigA;
    // A twentieth covered is already enough to rule the pig out. That leaves one clear pig, so the
    // goats are taken.
    pigHidden.coveredShare = 0.05f;
    TutorialCandidate pigUnderTheBar = pigA;
    pigUnderTheBar.y = -5.2f;  // behind the bottom bar of the opening view
    TutorialCandidate pigOffTheSide = pigA;
    pigOffTheSide.x = 4.8f;
    // Both tractors are uncovered and near the middle, so their kind is what rules them out.
    const TutorialCandidate tractor{"tractor", "1F69C", 0, 0, 0.5f, 0};
    const TutorialCandidate tractor2{"tractor2", "1F69C", 1, 1, 0.5f, 0};
    const Case cases[] = {
        {"NearerTheMiddleFirst", {pigA, goatA, pigB, goatB}, {"pigB", "pigA"}, "Tap the pig!"},
        {"CoveredLeftOut", {pigHidden, pigB, goatA, goatB}, {"goatA", "goatB"}, "Tap the goat!"},
        {"UnderTheBarLeftOut",
         {pigUnderTheBar, pigB, goatB, goatA},
         {"goatA", "goatB"},
         "Tap the goat!"},
        {"OffTheSideLeftOut",
         {pigOffTheSide, pigB, goatA, goatB},
         {"goatA", "goatB"},
         "Tap the goat!"},
        {"NoKindItCanName", {tractor, tractor2}, {}, ""},
        {"OnlyOneOfAKind", {pigA, goatA}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These cases expect an exception instead of an entry, so their `words` are not read.
        if (c.clicks.empty()) {
            EXPECT_THROW(TutorialEntry(c.area, 0), std::runtime_error);
            continue;
        }
        const json entry = TutorialEntry(c.area, 0);
        EXPECT_EQ(ClickList(entry), c.clicks);
        EXPECT_EQ(FirstWords(entry), std::string("<b>") + c.words + "</b>");
    }
}

}  // namespace
}  // namespace peekaro::levels
