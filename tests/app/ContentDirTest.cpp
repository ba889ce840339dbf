/*
 * Checks where the content folder is looked for and in what order: the environment variable first,
 * the source tree last, a folder relative to the executable among the rest. Candidates are
 * compared as plain, unresolved paths, while the folder found is expected in canonical form.
 */
#include "app/ContentDir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScopedEnv.h"
#include "engine/log/Log.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

TEST(ContentDir, TheEnvironmentVariableComesFirst) {
    testing::TempDir dir;
    testing::ScopedEnv env("PEEKARO_CONTENT_DIR", dir.str());
    auto candidates = ContentDirCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), dir.path());
    EXPECT_EQ(FindContentDir(), fs::canonical(dir.path()));
}

TEST(ContentDir, ABadEnvironmentValueIsLoggedAndSkipped) {
    testing::TempDir dir;
    fs::path file = dir.path() / "not-a-folder";
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // variable set next points to something that exists but is a regular file.
    std::ofstream(file) << "x";
    testing::ScopedEnv env("PEEKARO_CONTENT_DIR", file.string());
    log::Capture capture;
    auto found = FindContentDir();
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning, "PEEKARO_CONTENT_DIR \"" + file.string() + "\" is not a directory"));
    EXPECT_NE(found, file);
}

TEST(ContentDir, TheExecutableAndTheSourceTreeAreSearched) {
    auto candidates = ContentDirCandidates();
    fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), exeDir / ".." / ".." / "content"),
              candidates.end());
    EXPECT_EQ(candidates.back(), fs::path(PEEKARO_SOURCE_DIR) / "content");
}

}  // namespace
}  // namespace peekaro
