/*
 * Drives KeyValueStore against real SQLite files in temporary directories. The usual path is to
 * write through one store, destroy it, open the same file again and read back, so that the values
 * must have come from disk. Other tests look at the file with plain SQLite, leave a child process
 * without running destructors, or put obstacles in the way so that Open falls back to memory. A
 * store must be released before its file is reopened, because a second store on a file in use runs
 * in memory and would prove nothing about the disk.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "engine/log/Log.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

// These defaults differ from every value the typed cases write, so a read that wrongly falls back
// cannot pass for a stored value.
constexpr int32_t kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "dflt";

// One row of the typed-read table: `write` fills a fresh store, then `key` is read as all three
// types. At most one of the optionals is set, because a value is visible only to the read of the
// type it was last written with.
struct TypedCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::string key;
    // What each typed read gives; nothing means that read gives its default.
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

// Joins counted numbers, "0,1,2,...", until the text holds at least 1 MiB (1,048,576 bytes). The
// changing content makes a cut or shifted value show up in the comparison, which a run of one
// repeated letter would not do as well.
std::string LongText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += std::to_string(i) + ",";
    return text;
}

std::vector<TypedCase> TypedCases() {
    const std::string longText = LongText();
    // The explicit length of 3 keeps the NUL and the "b"; built from the bare literal, the string
    // would stop at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    return {
        {"missing key", [](KeyValueStore&) {}, "Nothing", {}, {}, {}},
        {"int", [](KeyValueStore& s) { s.SetInt("TotalCoins", 1234); }, "TotalCoins", 1234, {}, {}},
        {"int zero is present, not the default",
         [](KeyValueStore& s) { s.SetInt("Zero", 0); },
         "Zero",
         0,
         {},
         {}},
        {"int minimum",
         [](KeyValueStore& s) { s.SetInt("Min", INT32_MIN); },
         "Min",
         INT32_MIN,
         {},
         {}},
        {"int maximum",
         [](KeyValueStore& s) { s.SetInt("Max", INT32_MAX); },
         "Max",
         INT32_MAX,
         {},
         {}},
        {"float", [](KeyValueStore& s) { s.SetFloat("Volume", 0.25f); }, "Volume", {}, 0.25f, {}},
        {"string",
         [](KeyValueStore& s) { s.SetString("LevelName", "Level 3"); },
         "LevelName",
         {},
         {},
         "Level 3"},
        {"empty string is present, not the default",
         [](KeyValueStore& s) { s.SetString("Empty", ""); },
         "Empty",
         {},
         {},
         ""},
        {"a number as text stays text",
         [](KeyValueStore& s) { s.SetString("Digits", "42"); },
         "Digits",
         {},
         {},
         "42"},
        {"int replaced by string",
         [](KeyValueStore& s) {
             // The second write must take the old type away as well as the value: afterwards
             // GetInt gives -7, not 5, and GetString gives "five". The replacement cases below
             // check the same rule for other type pairs.
             s.SetInt("Key", 5);
             s.SetString("Key", "five");
         },
         "Key",
         {},
         {},
         "five"},
        {"string replaced by int",
         [](KeyValueStore& s) {
             s.SetString("Key", "five");
             s.SetInt("Key", 5);
         },
         "Key",
         5,
         {},
         {}},
        {"float replaced by int",
         [](KeyValueStore& s) {
             s.SetFloat("Key", 1.5f);
             s.SetInt("Key", 2);
         },
         "Key",
         2,
         {},
         {}},
        {"int replaced by float",
         [](KeyValueStore& s) {
             s.SetInt("Key", 2);
             s.SetFloat("Key", 1.5f);
         },
         "Key",
         {},
         1.5f,
         {}},
        {"same type overwritten",
         [](KeyValueStore& s) {
             s.SetInt("Key", 1);
             s.SetInt("Key", 2);
         },
         "Key",
         2,
         {},
         {}},
        {"empty key", [](KeyValueStore& s) { s.SetInt("", 9); }, "", 9, {}, {}},
        {"long string",
         [longText](KeyValueStore& s) { s.SetString("Long", longText); },
         "Long",
         {},
         {},
         longText},
        {"unicode key and value",
         [](KeyValueStore& s) { s.SetString("ключ🐱", "日本語 ✓ émoji 🎈"); },
         "ключ🐱",
         {},
         {},
         "日本語 ✓ émoji 🎈"},
        {"embedded NUL",
         [withNul](KeyValueStore& s) { s.SetString(withNul, withNul); },
         withNul,
         {},
         {},
         withNul},
        {"quotes in key and value are data",
         [](KeyValueStore& s) { s.SetString("x'); DROP TABLE prefs;--", "it's \"quoted\""); },
         "x'); DROP TABLE prefs;--",
         {},
         {},
         "it's \"quoted\""},
    };
}

// Reads one key as every type and expects the default wherever the row has no value. The presence
// check tests whether an optional is set, not what it holds, so a stored 0 or "" still counts as a
// present key.
void ExpectReads(const KeyValueStore& store, const TypedCase& c) {
    EXPECT_EQ(store.HasKey(c.key), c.asInt || c.asFloat || c.asString);
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.asInt.value_or(kIntDefault));
    // Comparing bit patterns is stricter than ==, which treats 0.0f and -0.0f as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(c.key, kFloatDefault)),
              std::bit_cast<uint32_t>(c.asFloat.value_or(kFloatDefault)));
    EXPECT_EQ(store.GetString(c.key, kStringDefault), c.asString.value_or(kStringDefault));
}

TEST(KeyValueStore, TypedReadsGiveTheValueOrTheDefaultBeforeAndAfterReopen) {
    for (const auto& c : TypedCases()) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const fs::path file = dir.path() / "peekaro.db";
        auto store = KeyValueStore::Open(file);
        ASSERT_FALSE(store->inMemory());
        c.write(*store);
        ExpectReads(*store, c);
        // The old store has to go first. In a plain assignment the right side runs before the old
        // store is destroyed, so Open would find the file still in use and return an empty
        // in-memory store.
        store.reset();
        store = KeyValueStore::Open(file);
        ExpectReads(*store, c);
    }
}

TEST(KeyValueStore, PathsWithUriCharactersAreUsedAsGiven) {
    testing::TempDir dir;
    // In an SQLite URI, "?" starts the parameters, "#" starts a fragment and "%41" decodes to "A".
    // A path passed on as an unescaped URI would therefore name some other file.
    const fs::path folder = dir.path() / "saves ?mode=rw#x%41 ü";
    fs::create_directory(folder);
    const fs::path file = folder / "peekaro.db";
    // The temporary store is destroyed at the end of this statement, which frees the file for the
    // open below.
    KeyValueStore::Open(file)->SetInt("TotalCoins", 77);
    log::Capture capture;
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->GetInt("TotalCoins"), 77);
    for (const auto& line : capture.Lines()) EXPECT_LT(line.level, LogLevel::Error) << line.text;
    // The folder made above must be the only entry. A path cut at "?" or "#", or decoded, would
    // leave a stray file or folder beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(KeyValueStore, DefaultArgumentsAreZeroAndEmpty) {
    testing::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "peekaro.db");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
}

TEST(KeyValueStore, FloatsComeBackBitForBit) {
    // Covers both zeros, values without an exact decimal form, the smallest subnormals, the ends
    // of the range, the infinities and NaN, where a trip through text or a rounding step would
    // lose bits.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            -123456.789f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::epsilon(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    {
        auto store = KeyValueStore::Open(file);
        for (size_t i = 0; i < std::size(values); ++i)
            store->SetFloat("f" + std::to_string(i), values[i]);
    }
    auto store = KeyValueStore::Open(file);
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(::testing::Message() << "value " << values[i] << " (case " << i << ")");
        // 99.0f is not among the values, so a key that was lost fails the comparison instead of
        // matching by luck.
        float read = store->GetFloat("f" + std::to_string(i), 99.0f);
        // For NaN only its being NaN is required, not its exact bits.
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i]));
        }
    }
}

TEST(KeyValueStore, ManyKeysSurviveReopenAndDeleteIsKeptForTools) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    {
        auto store = KeyValueStore::Open(file);
        for (int i = 0; i < 500; ++i) {
            store->SetInt("i" + std::to_string(i), i * 3);
            store->SetString("s" + std::to_string(i), "v" + std::to_string(i));
        }
        // 500 int keys and 500 string keys make 1000 rows. Deleting "i7" leaves 999, and deleting
        // a key that does not exist changes nothing.
        store->DeleteKey("i7");
        store->DeleteKey("never-there");
    }
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->size(), 999u);
    EXPECT_FALSE(store->HasKey("i7"));
    for (int i = 0; i < 500; ++i) {
        // The deleted key gives the default of -1, while its neighbours keep their values, for
        // example 24 for "i8".
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), -1), i == 7 ? -1 : i * 3);
        EXPECT_EQ(store->GetString("s" + std::to_string(i)), "v" + std::to_string(i));
    }
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    // Closing and reopening shows that DeleteAll emptied the file and not just the values held in
    // memory.
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(file)->size(), 0u);
}

// A child process writes and exits at once, skipping every destructor: nothing may wait in memory.
TEST(KeyValueStore, EveryWriteIsCommittedBeforeTheCallReturns) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    // The fork comes before the parent opens any store, because an SQLite connection must not be
    // carried across a fork.
    pid_t pid = fork();
    if (pid == 0) {
        auto store = KeyValueStore::Open(file);
        store->SetInt("TotalCoins", 250);
        store->SetFloat("Volume", 0.5f);
        store->SetString("LevelName", "Level 9");
        // The exit code is the child's only report: 1 says the store fell back to memory, in which
        // case the reads in the parent would test nothing.
        _exit(store->inMemory() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // SQLite removes the write-ahead log when the last connection closes normally. Finding it here
    // confirms that the child really left without closing, so the reads below depend on recovery
    // from the log.
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));

    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("TotalCoins"), 250);
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store->GetString("LevelName"), "Level 9");
}

// The file is plain SQLite that a maintainer can read: one row per key, the type beside it.
TEST(KeyValueStore, TheFileIsAWalDatabaseWithOneTypedRowPerKey) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("TotalCoins", 100);
        store->SetFloat("Volume", -0.0f);
        store->SetString("LevelName", "Level 2");
    }
    sqlite3* raw = nullptr;
    // A separate read-only connection sees the table as any outside tool would, without going
    // through the store's own reading code.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    // sqlite3_exec calls this once per row and hands each column over as text, with a null pointer
    // for SQL NULL. Returning 0 lets the query go on; any other value would abort it.
    auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) row += std::string(values[i] ? values[i] : "NULL") + "|";
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    // WAL mode is recorded in the database file, so a new connection reports it too. Both queries
    // append to `rows`, which puts this answer first in the expected list.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode", collect, &rows, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "SELECT key, type, int_value, real_value, text_value FROM prefs "
                           "ORDER BY key",
                           collect, &rows, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // The type column holds 1 for an int, 2 for a float and 3 for a string, and columns belonging
    // to another type are NULL. These numbers are part of the file format: changing them would
    // make existing files read wrongly.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "wal|",
                        "LevelName|3|NULL|NULL|Level 2|",
                        "TotalCoins|1|100|NULL|NULL|",
                        // -0.0f by its bits, 0x80000000; the REAL copy is only for reading.
                        "Volume|2|2147483648|0.0|NULL|",
                    }));
}

TEST(KeyValueStore, ASecondOpenWhileInUseRunsInMemoryAndLeavesTheFileAlone) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    auto first = KeyValueStore::Open(file);
    first->SetInt("TotalCoins", 10);

    log::Capture capture;
    auto second = KeyValueStore::Open(file);
    EXPECT_TRUE(second->inMemory());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is the game running twice?"));
    // This write must stay in the second store's memory; the first store still has to read 10
    // further down.
    second->SetInt("TotalCoins", 99);
    second.reset();

    // The first store must still be able to write after the second has come and gone.
    first->SetInt("Extra", 1);
    EXPECT_EQ(first->GetInt("TotalCoins"), 10);
    first.reset();
    // A busy file must not be taken for a damaged one: no entry may carry the ".corrupt-" mark in
    // its name.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    auto reopened = KeyValueStore::Open(file);
    EXPECT_EQ(reopened->GetInt("TotalCoins"), 10);
    EXPECT_EQ(reopened->GetInt("Extra"), 1);
}

TEST(KeyValueStore, AnUnusablePlaceGivesAWorkingInMemoryStoreAndTouchesNothing) {
    struct Case {
        const char* name;
        // Makes the obstacle in `dir` and returns the store path that runs into it.
        std::function<fs::path(const fs::path& dir)> make;
    };
    const Case cases[] = {
        {"the folder is a file",
         [](const fs::path& dir) {
             // The temporary stream closes at the end of the statement, so the content is on disk
             // before Open runs.
             std::ofstream(dir / "blocker") << "keep me";
             return dir / "blocker" / "peekaro.db";
         }},
        {"the store path is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "peekaro.db");
             std::ofstream(dir / "peekaro.db" / "inside") << "keep me";
             return dir / "peekaro.db";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const fs::path file = c.make(dir.path());
        // Collects every path below the directory. Sorting is needed because directory iteration
        // has no fixed order, and the lists from before and after are compared element by element.
        auto listing = [&] {
            std::vector<fs::path> paths;
            for (const auto& e : fs::recursive_directory_iterator(dir.path()))
                paths.push_back(e.path());
            std::sort(paths.begin(), paths.end());
            return paths;
        };
        const auto before = listing();

        log::Capture capture;
        auto store = KeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->inMemory());
        // The store keeps reporting the path it was asked for, even though nothing is stored
        // there.
        EXPECT_EQ(store->path(), file);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "in-memory store"));

        store->SetInt("TotalCoins", 5);
        store->SetString("LevelName", "Level 1");
        EXPECT_EQ(store->GetInt("TotalCoins"), 5);
        EXPECT_EQ(store->GetString("LevelName"), "Level 1");
        store.reset();
        EXPECT_EQ(listing(), before);
    }
}

// Run as another user in a child, since root may write anywhere: a store it may read but not
// write still shows the saved progress, in memory, and leaves the file as it was.
TEST(KeyValueStore, AFileOrFolderWithoutWriteAccessIsReadIntoMemory) {
    // Exit codes of the child, one for each check that can fail, so that the parent's failure
    // message tells which one it was. kOk is 0.
    enum Result { kOk, kNotInMemory, kValueMissing, kNoLogLine, kCannotDropRoot };
    struct Case {
        const char* name;
        const char* logFragment;
        fs::perms dirPerms;
        fs::perms filePerms;
    };
    // In the first case the file itself is writable, but SQLite could not create its log beside
    // it. In the second the folder allows new files while the database refuses writes. The log
    // fragment tells the two reasons apart.
    const Case cases[] = {
        {"read-only folder", "is not writable", fs::perms(0555), fs::perms(0666)},
        {"read-only file", "the file is read-only", fs::perms(0777), fs::perms(0444)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        // Lets the child, which may run under another user id, pass through the temporary
        // directory to reach `data`.
        fs::permissions(dir.path(), fs::perms(0755));
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        const fs::path file = data / "peekaro.db";
        // Saved while access is still open. The store closes at once, leaving the database as the
        // single file in the folder, which the last check relies on.
        KeyValueStore::Open(file)->SetInt("TotalCoins", 321);
        fs::permissions(file, c.filePerms);
        fs::permissions(data, c.dirPerms);
        const std::string before = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        }();

        pid_t pid = fork();
        if (pid == 0) {
            // The group has to change first, because a process that has given up root may no
            // longer change its group. A test run that is not root skips this and is bound by the
            // permissions as it is.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(kCannotDropRoot);
            log::Capture capture;
            auto store = KeyValueStore::Open(file);
            if (!store->inMemory()) _exit(kNotInMemory);
            if (store->GetInt("TotalCoins") != 321) _exit(kValueMissing);
            if (!capture.Contains(LogLevel::Error, c.logFragment)) _exit(kNoLogLine);
            // Goes to memory only; the parent's byte comparison shows that the file did not take
            // it.
            store->SetInt("TotalCoins", 1);
            _exit(kOk);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Restored ahead of the checks below, which may leave the test early: an ordinary user
        // cannot delete entries from a 0555 folder.
        fs::permissions(data, fs::perms(0755));
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot run as another user";
        EXPECT_EQ(WEXITSTATUS(status), kOk);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), before);
        // The database must still be alone, with no log, shared-memory file or copy next to it.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    }
}

}  // namespace
}  // namespace peekaro
