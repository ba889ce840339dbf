// peekaro-levels as run from a shell: exit status and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(PEEKARO_SOURCE_DIR) / "tests/tools/levels/fixtures";

// A status of -1 stands for a run that did not end in a normal exit. It can never equal a status
// expected here, because those are 0, 1 or 2.
struct ToolResult {
    int status;
    std::string out;
};

// The arguments are pasted into a shell command as they stand, so the shell splits them at spaces
// and a path has to arrive already quoted, as Fixture returns it. Each call writes to a directory
// of its own, so the output of one run cannot mix with that of another.
ToolResult Tool(const std::string& args) {
    testing::TempDir dir;
    const fs::path out = dir.path() / "out.txt";
    // The order of the redirections matters: standard output goes to the file first and standard
    // error then follows it there. The other way round, usage and error messages would miss the
    // file and the fragment checks would not find them.
    const std::string command =
        std::string("'") + PEEKARO_LEVELS_TOOL + "' " + args + " >'" + out.string() + "' 2>&1";
    // std::system returns a wait status and not the exit code itself, so it has to be unpacked
    // with WIFEXITED and WEXITSTATUS before it is compared.
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// The result carries its own single quotes, so it fits into a command line for Tool but not into a
// file call.
std::string Fixture(const char* name) {
    return "'" + (kFixtures / (std::string(name) + ".json")).string() + "'";
}

// The name becomes part of the gtest test name, so it must be unique in the suite and hold only
// letters, digits and underscores. The fragment may stand anywhere in the merged output.
struct Case {
    const char* name;
    std::string args;
    int status;
    const char* fragment;
};

class ToolRun : public ::testing::TestWithParam<Case> {};

TEST_P(ToolRun, ExitsWithItsStatus) {
    const ToolResult run = Tool(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status) << run.out;
    EXPECT_NE(run.out.find(GetParam().fragment), std::string::npos) << run.out;
}

// Status 0 means no problem, 1 a problem with a level or a request that does not fit it, and 2 a
// command line that is refused. One broken file among good ones is enough for 1. The count of 54
// is 12 normal levels plus 7 modes of 6, so it changes whenever a level is added to the shipped
// ones.
INSTANTIATE_TEST_SUITE_P(
    Validate, ToolRun,
    ::testing::Values(
        Case{"Shipped", "validate", 0, "54 level file(s) checked, 0 problem(s)"},
        Case{"Valid", "validate " + Fixture("valid"), 0, "1 level file(s) checked, 0 problem(s)"},
        Case{"OneBroken", "validate " + Fixture("valid") + " " + Fixture("overlap"), 1,
             "overlap.json: Cat (id cat): its collider overlaps the collider of Dog (id dog)"},
        Case{"Malformed", "validate " + Fixture("malformed"), 1,
             "malformed.json: objects[3].components[2].uniqueIndex: expected an integer"},
        Case{"UnknownOption", "validate --strict", 2, "usage: peekaro-levels"},
        Case{"NoCommand", "", 2, "usage: peekaro-levels"},
        Case{"UnknownCommand", "check", 2, "usage: peekaro-levels"},
        Case{"PreviewWithoutOutput", "preview Normal1", 2, "preview needs -o FILE.png"},
        Case{"PreviewBadArea", "preview Normal1 -o x.png --area two", 2,
             "--area needs an area number, got two"},
        Case{"PreviewNoArea", "preview Normal1 -o /dev/null --area 9", 1, "there is no area 9"},
        Case{"PreviewUnknownLevel", "preview Normal99 -o /dev/null", 1, "Normal99.json"},
        Case{"PreviewZoomWithoutArea", "preview Normal1 -o x.png --zoom 3", 2,
             "--zoom needs --area"},
        Case{"PreviewZoomTooWide", "preview Normal1 -o /dev/null --area 0 --zoom 20", 1,
             "may be seen at zooms up to"},
        Case{"PreviewZoomNotANumber", "preview Normal1 -o x.png --area 0 --zoom near", 2,
             "--zoom needs a half height in world units, got near"},
        Case{"GenerateBadSeed", "generate --seed 12x Normal1", 2, "--seed needs a number"},
        Case{"GenerateUnknownLevel", "generate Normal99", 1, "no shipped level is named Normal99"},
        Case{"GenerateUnknownOption", "generate --fast", 2, "unknown option --fast"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolGenerate, SameSeedSameBytesOtherSeedOtherFile) {
    testing::TempDir dir;
    // Every run gets its own output folder, so a later run cannot overwrite or stand in for an
    // earlier one. A file that was not written reads as an empty string.
    const auto run = [&](const std::string& sub, const std::string& seed) {
        const fs::path out = dir.path() / sub;
        const ToolResult r = Tool("generate --out '" + out.string() + "' " + seed + " Normal4");
        EXPECT_EQ(r.status, 0) << r.out;
        std::ifstream in(out / "Normal4.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = run("a", "--seed 77"), again = run("b", "--seed 77");
    // Two missing files would both read as empty and compare equal, so this has to hold before the
    // comparison below means anything.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, run("c", "--seed 78"));
    // Without a seed it writes the shipped file.
    std::ifstream shipped(fs::path(PEEKARO_SOURCE_DIR) / "content/levels/Normal4.json",
                          std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    EXPECT_EQ(run("d", ""), text.str());
    // And the file it writes is a level the validator accepts.
    const ToolResult check =
        Tool("validate '" + (dir.path() / "a" / "Normal4.json").string() + "'");
    EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
}  // namespace peekaro::levels
