// The README says only what the build does: the programs it names are built by the commands it
// gives, and the folders it names exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace peekaro {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PEEKARO_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(Readme, NamesOnlyProgramsThatItsCommandsBuild) {
    const std::string readme = ReadText(kSource / "README.md");
    ASSERT_FALSE(readme.empty());
    // run.sh builds only the targets it names; ./test.sh builds all of build/debug.
    const std::regex target(R"(--target ([A-Za-z0-9_-]+))");
    std::set<std::string> built = Matches(ReadText(kSource / "run.sh"), target);
    built.merge(Matches(readme, target));
    ASSERT_TRUE(built.contains("peekaro"));
    const std::regex program(R"(build/([^/\s`]+)/([A-Za-z0-9_-]+))");
    int named = 0;
    for (std::sregex_iterator it(readme.begin(), readme.end(), program), end; it != end; ++it) {
        const std::string preset = (*it)[1], name = (*it)[2];
        ++named;
        if (preset == "debug") continue;
        EXPECT_TRUE(built.contains(name))
            << it->str() << ": neither run.sh nor the README builds " << name;
    }
    EXPECT_GT(named, 0);
}

TEST(Readme, NamesOnlySourceFoldersThatExist) {
    const std::string readme = ReadText(kSource / "README.md");
    const std::set<std::string> folders = Matches(readme, std::regex(R"(`(src/[A-Za-z0-9_/]+)`)"));
    EXPECT_FALSE(folders.empty());
    for (const std::string& folder : folders)
        EXPECT_TRUE(fs::is_directory(kSource / folder)) << folder << " does not exist";
}

}  // namespace
}  // namespace peekaro
