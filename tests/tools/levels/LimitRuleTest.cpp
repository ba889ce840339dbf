// The validator's rule for the limits: a limited level's limit component is there once, started
// by the level when it is ready, with a budget a player can beat; no other level holds one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "levels/LevelCheck.h"
#include "support/TestSupport.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLevels = fs::path(PEEKARO_SOURCE_DIR) / "content/levels";

// Parsing throws when the file is missing or empty, so a case cannot go on with an empty document.
json Read(const std::string& level) {
    std::ifstream in(kLevels / (level + ".json"));
    return json::parse(in);
}

// Returns a reference into doc, so assigning through it edits the level itself. Adding to the
// objects array may move its elements, so fetch the reference again after a push_back instead of
// keeping it.
json& Component(json& doc, const std::string& id, const std::string& type) {
    for (json& o : doc["objects"])
        if (o["id"] == id)
            for (json& c : o["components"])
                if (c["type"] == type) return c;
    // Throwing makes a case fail at once if the shipped level it starts from no longer has the
    // part it wants to edit.
    throw std::runtime_error(id + " has no " + type);
}

// The content and the mode are set apart: source gives the objects, saveAs gives the mode they are
// judged under. LimitInANormalLevel needs no edit at all, since saving a timed level under the
// name Normal1 is already the mistake.
struct LimitCase {
    const char* name;
    const char* source;  // shipped level the case starts from
    const char* saveAs;  // file name, which gives the mode
    std::function<void(json&)> edit;
    const char* object;  // the object the problem names; empty for the file
    const char* message;
};

class LimitRule : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitRule, ReportsExactlyThatProblem) {
    const LimitCase& c = GetParam();
    json doc = Read(c.source);
    // The edit works on a copy parsed anew for each case, so the shipped file and the other cases
    // are not affected.
    c.edit(doc);
    testing::TempDir dir;
    const fs::path file = dir.path() / (std::string(c.saveAs) + ".json");
    // The stream is a temporary that is closed at the end of this statement, so the whole text is
    // on disk before the validator opens the file.
    std::ofstream(file) << doc.dump();
    const auto problems = ValidateFile(file.string());
    std::string all;
    for (const auto& p : problems) all += p.Format() + "\n";
    // Exactly one problem is wanted, so an edit must not break a second rule by the way. The test
    // stops here on any other count, because problems[0] is read next, and prints all that was
    // found.
    ASSERT_EQ(problems.size(), 1u) << all;
    EXPECT_EQ(problems[0].object, c.object);
    EXPECT_EQ(problems[0].message, c.message);
}

// The two budget cases sit below their floors: 20 objects at 5 seconds each need 100 seconds and
// get 90, and 28 objects at 2 taps each need 56 taps and get 55. The messages are compared whole,
// so a change to a shipped level's object count or to the validator's wording shows up here.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitRule,
    ::testing::Values(
        LimitCase{"NotStarted", "FindObjectsLimitedTime1", "FindObjectsLimitedTime1",
                  [](json& d) { Component(d, "level", "PeekaroLevel").erase("levelReadyEvents"); },
                  "Time Limit",
                  "LevelFailedByTimer is never started: no levelReadyEvents binding of the level "
                  "calls its Initialize"},
        LimitCase{"StartedByAnotherCall", "FindObjectsLimitedMoves1", "FindObjectsLimitedMoves1",
                  [](json& d) {
                      // The binding stays in place and only its call changes, which shows that a
                      // binding to the limit is not enough unless it calls Initialize.
                      Component(d, "level", "PeekaroLevel")["levelReadyEvents"][0][0]["call"] =
                          "BackToGameplay";
                  },
                  "Move Limit",
                  "LevelFailedByOutOfMoves is never started: no levelReadyEvents binding of the "
                  "level calls its Initialize"},
        LimitCase{
            "TooLittleTime", "FindObjectsLimitedTime1", "FindObjectsLimitedTime1",
            [](json& d) { Component(d, "limit", "LevelFailedByTimer")["totalTimeInSeconds"] = 90; },
            "Time Limit",
            "a budget of 90 seconds for 20 objects to find is less than 5 seconds an "
            "object"},
        LimitCase{
            "TooFewMoves", "FindObjectsLimitedMoves6", "FindObjectsLimitedMoves6",
            [](json& d) { Component(d, "limit", "LevelFailedByOutOfMoves")["totalMoves"] = 55; },
            "Move Limit",
            "a budget of 55 taps for 28 objects to find is less than 2 taps an object"},
        LimitCase{"TwoLimits", "FindObjectsLimitedTime1", "FindObjectsLimitedTime1",
                  [](json& d) {
                      // The last object only gives the variable a first value; the loop replaces
                      // it with a copy of the limit. Being a copy, it stays valid when the array
                      // grows below.
                      json second = d["objects"].back();
                      for (json& o : d["objects"])
                          if (o["id"] == "limit") second = o;
                      // The copy needs an id of its own, so that the binding added below can name
                      // it apart from the first limit.
                      second["id"] = "limit2";
                      d["objects"].push_back(second);
                      // The second limit is started as well. Without this binding it would also be
                      // reported as never started, and the case expects a single problem.
                      Component(d, "level", "PeekaroLevel")["levelReadyEvents"][0].push_back(
                          {{"target", "limit2"},
                           {"component", "LevelFailedByTimer"},
                           {"call", "Initialize"}});
                  },
                  "", "the level holds 2 LevelFailedByTimer components; one limits it"},
        LimitCase{"LimitInANormalLevel", "FindObjectsLimitedTime1", "Normal1", [](json&) {},
                  "Time Limit",
                  "a Normal level must not hold a LevelFailedByTimer: leaving the level would "
                  "reset its progress"},
        LimitCase{"MovesLimitInATimedLevel", "FindObjectsLimitedMoves1", "FindObjectsLimitedTime1",
                  [](json& d) {
                      // The timed level's own limit is there too, so only the stray one is told.
                      d["objects"].push_back(
                          {{"id", "timer"}, {"components", {{{"type", "LevelFailedByTimer"}}}}});
                      // The added timer has to be started by the level, or its missing binding
                      // would be told as a second problem next to the stray move limit.
                      Component(d, "level", "PeekaroLevel")["levelReadyEvents"][0].push_back(
                          {{"target", "timer"},
                           {"component", "LevelFailedByTimer"},
                           {"call", "Initialize"}});
                  },
                  "Move Limit",
                  "a FindObjectsLimitedTime level must not hold a LevelFailedByOutOfMoves: "
                  "leaving the level would reset its progress"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaro::levels
