/*
 * Checks which folder is chosen from an explicit override, XDG_DATA_HOME and HOME, and that the
 * folder exists once resolved. Each table row sets both variables through a scoped object that
 * puts them back, so no row sees another's values. The environment and the working directory
 * belong to the whole process, so nothing else may depend on them while these tests run.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the life of the object.
class EnvOverride {
  public:
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. No value unsets the variable, while an empty string sets it to empty; the table
    // below tests both.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left empty.
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ResolveDataDir, PicksOverrideThenAbsoluteXdgThenHome) {
    testing::TempDir dir;
    const fs::path root = dir.path();
    struct Case {
        const char* name;
        std::optional<std::string> overrideDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins over both", (root / "custom").string(), (root / "xdg").string(),
         (root / "home").string(), root / "custom"},
        {"absolute XDG_DATA_HOME", std::nullopt, (root / "xdg").string(), (root / "home").string(),
         root / "xdg" / "peekaro"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/xdg",
         (root / "home").string(), root / "home" / ".local" / "share" / "peekaro"},
        {"empty XDG_DATA_HOME is ignored", std::nullopt, "", (root / "home").string(),
         root / "home" / ".local" / "share" / "peekaro"},
        {"HOME when XDG_DATA_HOME is unset", std::nullopt, std::nullopt, (root / "home2").string(),
         root / "home2" / ".local" / "share" / "peekaro"},
        {"empty override falls back", std::string(), std::nullopt, (root / "home3").string(),
         root / "home3" / ".local" / "share" / "peekaro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        fs::path resolved = ResolveDataDir(c.overrideDir);
        EXPECT_EQ(resolved, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(StoreFileIn(resolved), c.expected / "peekaro.db");
    }
    // A relative XDG_DATA_HOME must not leave a folder under the working directory either.
    EXPECT_FALSE(fs::exists("relative/xdg"));
}

TEST(ResolveDataDir, RelativeOverrideBecomesAbsolute) {
    testing::TempDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    fs::path resolved = ResolveDataDir(std::string("saves"));
    // Restored before the checks and before the temporary folder goes out of scope, so later tests
    // do not start inside it.
    fs::current_path(before);
    EXPECT_EQ(resolved, dir.path() / "saves");
    EXPECT_TRUE(fs::is_directory(dir.path() / "saves"));
}

}  // namespace
}  // namespace peekaro
