// Text files: read whole, written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/serialize/TextFile.h"
#include "support/TestSupport.h"

namespace peekaro::serialize {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, WritesWholeAndReadsBack) {
    testing::TempDir dir;
    const std::string path = dir.str() + "/level.json";
    std::string error, text;
    ASSERT_TRUE(WriteTextFile(path, std::string(100000, 'a'), error)) << error;
    ASSERT_TRUE(WriteTextFile(path, "short\n", error)) << error;
    ASSERT_TRUE(ReadTextFile(path, text, error)) << error;
    EXPECT_EQ(text, "short\n");  // replaced, not overwritten in place
    EXPECT_FALSE(fs::exists(path + ".partial"));
}

TEST(TextFile, FailuresNameTheFileAndLeaveWhatWasThere) {
    testing::TempDir dir;
    std::string error, text;
    EXPECT_FALSE(ReadTextFile(dir.str() + "/missing.json", text, error));
    EXPECT_EQ(error, dir.str() + "/missing.json: cannot be opened");

    const std::string nowhere = dir.str() + "/no/such/dir/out.json";
    EXPECT_FALSE(WriteTextFile(nowhere, "x", error));
    EXPECT_EQ(error, nowhere + ": cannot be written");

    // A destination that cannot be replaced (a directory) keeps its place, and the partial copy
    // is cleared away.
    const std::string taken = dir.str() + "/taken";
    fs::create_directories(taken + "/inside");
    EXPECT_FALSE(WriteTextFile(taken, "x", error));
    EXPECT_NE(error.find(taken + ": cannot be written ("), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(taken + "/inside"));
    EXPECT_FALSE(fs::exists(taken + ".partial"));
}

}  // namespace
}  // namespace peekaro::serialize
