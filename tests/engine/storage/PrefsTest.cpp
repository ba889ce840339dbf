/*
 * Tests the static Prefs calls, which pass everything to one installed KeyValueStore and otherwise
 * return the caller's default or log the lost write. That store is shared by the whole process, so
 * the tests install or remove it themselves and leave none behind.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

TEST(Prefs, WithoutAStoreReadsGiveDefaultsAndWritesAreReported) {
    Prefs::Uninstall();
    log::Capture capture;
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 40), 40);
    EXPECT_EQ(Prefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("LevelName", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
    // The reads above share a single warning instead of logging one each.
    EXPECT_EQ(capture.Count("no store is installed"), 1u);

    Prefs::SetInt("TotalCoins", 3);
    Prefs::SetString("LevelName", "x");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"TotalCoins\" was not saved"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"LevelName\" was not saved"));
    // A write without a store is dropped, not held back for a later read.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 40), 40);
}

TEST(Prefs, ForwardsToTheInstalledStoreUntilUninstalled) {
    testing::TempDir dir;
    const auto file = dir.path() / "peekaro.db";
    Prefs::Install(KeyValueStore::Open(file));
    ASSERT_NE(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::Current()->path(), file);

    Prefs::SetInt("TotalCoins", 250);
    Prefs::SetFloat("Volume", 0.75f);
    Prefs::SetString("LevelName", "Level 4");
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 250);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Level 4");
    EXPECT_TRUE(Prefs::HasKey("Volume"));
    // The key holds an int, so reading it as a string gives the default.
    EXPECT_EQ(Prefs::GetString("TotalCoins", "typed"), "typed");

    // This has to release the store, or the second open of the file would fall back to memory and
    // lose the 250.
    Prefs::Uninstall();
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", -1), -1);

    // What went through Prefs is in the file.
    Prefs::Install(KeyValueStore::Open(file));
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 250);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Level 4");
    Prefs::Uninstall();
}

TEST(Prefs, TheMissingStoreWarningComesBackAfterAStoreWasInstalled) {
    testing::TempDir dir;
    Prefs::Uninstall();
    log::Capture capture;
    Prefs::GetInt("a");
    Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
    Prefs::GetInt("b");
    Prefs::Uninstall();
    Prefs::GetInt("c");
    Prefs::GetInt("d");
    // "a" warns, "b" finds a store, "c" warns again because of the install in between, and "d"
    // stays silent.
    EXPECT_EQ(capture.Count("no store is installed"), 2u);
}

}  // namespace
}  // namespace peekaro
