/*
 * Damages store files in different ways, opens them with KeyValueStore::Open, and checks that the
 * old bytes end up in an aside file next to a working store. Tests write the damage as raw bytes
 * or SQL, open the store, then find the moved file by its name pattern and compare it byte for
 * byte. Log capture has to begin before the opening, since that is when the messages are written.
 * The last two tests check the aside name and its timestamp directly, without opening a store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <random>
#include <regex>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreAside.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a match with non-empty bytes also proves
// that the file exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller opens the file. Truncating matters where a shorter version replaces a longer file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns void because ASSERT_EQ needs it; a failed assertion leaves this helper but not its
// caller. One call may hold several statements, as sqlite3_exec runs them in turn.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store's file names in the folder besides `file` itself.
std::vector<fs::path> Asides(const fs::path& file) {
    // The whole name must match, so an aside ending in "-1" counts but its "-1-wal" companion does
    // not. The store's name is part of the pattern, so tests using this helper must call their
    // file peekaro.db.
    static const std::regex pattern(R"(peekaro\.db\.corrupt-\d{8}T\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (std::regex_match(entry.path().filename().string(), pattern))
            found.push_back(entry.path());
    return found;
}

struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

std::vector<CorruptCase> CorruptCases() {
    return {
        {"random bytes",
         [](const fs::path& f) {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(1234);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             WriteBytes(f, bytes);
         }},
        {"a text file", [](const fs::path& f) { WriteBytes(f, "TotalCoins=100\nLevelName=1\n"); }},
        {"a truncated header",
         [](const fs::path& f) {
             {
                 // The inner block closes the store before its file is read back and cut.
                 auto store = KeyValueStore::Open(f);
                 store->SetInt("TotalCoins", 100);
             }
             // SQLite's header is 100 bytes long, so 60 bytes end inside it.
             WriteBytes(f, ReadBytes(f).substr(0, 60));
         }},
        {"a zeroed header",
         [](const fs::path& f) {
             {
                 auto store = KeyValueStore::Open(f);
                 store->SetInt("TotalCoins", 100);
             }
             std::string bytes = ReadBytes(f);
             // Only the header is cleared; the pages' contents after it stay as they were.
             std::fill(bytes.begin(), bytes.begin() + 100, '\0');
             WriteBytes(f, bytes);
         }},
        {"an SQLite header over garbage",
         [](const fs::path& f) {
             std::mt19937 random(99);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             // The explicit length keeps the closing zero byte, which is part of SQLite's 16-byte
             // signature. Without it the string would stop at 15 bytes.
             WriteBytes(f, std::string("SQLite format 3\0", 16) + bytes.substr(16));
         }},
        {"pages cut off the end",
         [](const fs::path& f) {
             {
                 // 300 values of 200 characters take at least 60,000 bytes, so the 12,288 kept
                 // below hold only the front of the database.
                 auto store = KeyValueStore::Open(f);
                 for (int i = 0; i < 300; ++i)
                     store->SetString("key" + std::to_string(i), std::string(200, 'x'));
             }
             WriteBytes(f, ReadBytes(f).substr(0, 3 * 4096));
         }},
        {"another program's database",
         [](const fs::path& f) {
             // This file and the next are sound SQLite databases, so only their tables can show
             // that they are not the store's own.
             RunSql(f,
                    "CREATE TABLE scores (player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('ann', 3);");
         }},
        {"a prefs table of another shape",
         [](const fs::path& f) {
             RunSql(f,
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO prefs VALUES ('TotalCoins', '100');");
         }},
    };
}

TEST(CorruptStore, IsMovedAsideUnchangedAndAFreshStoreStarts) {
    for (const auto& c : CorruptCases()) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const fs::path file = dir.path() / "peekaro.db";
        c.make(file);
        // Some cases open a real store while preparing the damage. This makes sure that left no
        // aside, so the one found later comes from the opening below.
        ASSERT_TRUE(Asides(file).empty());
        const std::string original = ReadBytes(file);

        log::Capture capture;
        auto store = KeyValueStore::Open(file);
        auto asides = Asides(file);
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(ReadBytes(asides[0]), original);

        // The aside's path begins with the store's path, so the space after the latter is needed:
        // without it, a line naming only the aside would pass both searches.
        bool namedBoth = false;
        for (const auto& line : capture.Lines())
            namedBoth |= line.level == LogLevel::Error &&
                         line.text.find(file.string() + " ") != std::string::npos &&
                         line.text.find(asides[0].string()) != std::string::npos;
        EXPECT_TRUE(namedBoth);

        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->size(), 0u);
        EXPECT_FALSE(store->HasKey("TotalCoins"));
        store->SetInt("TotalCoins", 7);
        // Closing and reopening shows that the value reached the file. The log is cleared first
        // because the earlier opening had to report an error, which the last loop would otherwise
        // catch.
        store.reset();

        capture.Clear();
        store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("TotalCoins"), 7);
        EXPECT_EQ(Asides(file).size(), 1u);
        for (const auto& line : capture.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// A damaged page loses what was on it, not what the rest of the file still holds.
TEST(CorruptStore, ValuesStillReadableAreCarriedIntoTheFreshStore) {
    constexpr int kKeys = 2000;
    constexpr size_t kPageSize = 4096;
    // Each value follows from its key, such as 33 for key3, so a recovered value can be checked
    // without keeping a list.
    auto makeStore = [](const fs::path& file) {
        auto store = KeyValueStore::Open(file);
        for (int i = 0; i < kKeys; ++i) store->SetInt("key" + std::to_string(i), i * 11);
    };
    // A trial store gives the page count needed to choose which pages to damage. Each later store
    // must come out the same size, which is asserted before its bytes are changed.
    size_t pages = 0;
    {
        testing::TempDir dir;
        makeStore(dir.path() / "peekaro.db");
        pages = fs::file_size(dir.path() / "peekaro.db") / kPageSize;
    }
    // With 8 pages or more the three choices below differ: for 8 they are 3, 4 and 8.
    ASSERT_GE(pages, 8u);
    // Page 1 is the schema and page 2 the table's root; the others hold the rows.
    for (size_t damagedPage : {size_t{3}, pages / 2, pages}) {
        SCOPED_TRACE(::testing::Message() << "damaged page " << damagedPage << " of " << pages);
        testing::TempDir dir;
        const fs::path file = dir.path() / "peekaro.db";
        makeStore(file);
        std::string bytes = ReadBytes(file);
        ASSERT_EQ(bytes.size(), pages * kPageSize);
        // Pages count from 1, so page 3 starts at byte 8192. The page number is also the seed,
        // which makes each run's damage repeatable.
        std::mt19937 random(damagedPage);
        for (size_t i = 0; i < kPageSize; ++i)
            bytes[kPageSize * (damagedPage - 1) + i] = static_cast<char>(random());
        WriteBytes(file, bytes);

        log::Capture capture;
        auto store = KeyValueStore::Open(file);
        auto asides = Asides(file);
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(ReadBytes(asides[0]), bytes);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "recovered"));
        // One leaf page holds far less than a quarter of the keys.
        EXPECT_GE(store->size(), static_cast<size_t>(kKeys * 3 / 4));
        // Some keys must be gone, or the damage missed the rows and the test proved nothing.
        EXPECT_LT(store->size(), static_cast<size_t>(kKeys));
        // A key may be missing, but one that is present must hold its exact value. The fallback -1
        // is never a stored value.
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (store->HasKey(key)) {
                EXPECT_EQ(store->GetInt(key, -1), i * 11) << key;
            }
        }
        // What was recovered is in the new file, not only in memory.
        const size_t recovered = store->size();
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(file)->size(), recovered);
    }
}

// The suffixes are those SQLite gives the files it keeps beside a database. Each must follow the
// aside's name, so that the moved set still belongs together.
TEST(CorruptStore, CompanionFilesMoveWithTheStore) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    WriteBytes(file, "not a database at all, not even close");
    WriteBytes(fs::path(file.string() + "-wal"), "wal bytes");
    WriteBytes(fs::path(file.string() + "-shm"), "shm bytes");
    WriteBytes(fs::path(file.string() + "-journal"), "journal bytes");

    auto store = KeyValueStore::Open(file);
    auto asides = Asides(file);
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0]), "not a database at all, not even close");
    EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), "wal bytes");
    EXPECT_EQ(ReadBytes(asides[0].string() + "-shm"), "shm bytes");
    EXPECT_EQ(ReadBytes(asides[0].string() + "-journal"), "journal bytes");
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    store->SetString("LevelName", "Level 2");
    EXPECT_EQ(store->GetString("LevelName"), "Level 2");
}

TEST(CorruptStore, EachCorruptionKeepsItsOwnAsideFile) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    for (int round = 0; round < 3; ++round) {
        WriteBytes(file, "garbage round " + std::to_string(round));
        // The returned store is destroyed at once, so the file is closed before the next round
        // overwrites it.
        KeyValueStore::Open(file);
    }
    std::vector<std::string> kept;
    for (const auto& aside : Asides(file)) kept.push_back(ReadBytes(aside));
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"garbage round 0", "garbage round 1", "garbage round 2"}));
}

TEST(CorruptStore, AsideNameTakesTheFirstFreeCounter) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    // The timestamp is passed in, so the result depends only on which files exist: a free base is
    // used as it is, and a taken one leads to "-1".
    const std::string base = file.string() + ".corrupt-20261223T052305";
    EXPECT_EQ(ChooseAsidePath(file, "20261223T052305"), fs::path(base));
    WriteBytes(base, "x");
    EXPECT_EQ(ChooseAsidePath(file, "20261223T052305"), fs::path(base + "-1"));
    // A leftover companion alone also blocks its name, so it is never paired with a stranger.
    WriteBytes(base + "-1-wal", "x");
    EXPECT_EQ(ChooseAsidePath(file, "20261223T052305"), fs::path(base + "-2"));
}

TEST(CorruptStore, TimestampIsCompactUtc) {
    using namespace std::chrono;
    // The single-digit hour and second show the zero padding: 5, 23 and 5 become 052305.
    sys_seconds when = sys_days{2026y / December / 23} + 5h + 23min + 5s;
    EXPECT_EQ(AsideTimestamp(when), "20261223T052305");
}

}  // namespace
}  // namespace peekaro
