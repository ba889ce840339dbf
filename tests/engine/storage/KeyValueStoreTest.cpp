#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

constexpr int32_t kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "dflt";

struct TypedCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::string key;
    // What each typed read gives; nothing means that read gives its default.
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

std::string LongText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += std::to_string(i) + ",";
    return text;
}

std::vector<TypedCase> TypedCases() {
    const std::string longText = LongText();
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

void ExpectReads(const KeyValueStore& store, const TypedCase& c) {
    EXPECT_EQ(store.HasKey(c.key), c.asInt || c.asFloat || c.asString);
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.asInt.value_or(kIntDefault));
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
        store.reset();
        store = KeyValueStore::Open(file);
        ExpectReads(*store, c);
    }
}

TEST(KeyValueStore, DefaultArgumentsAreZeroAndEmpty) {
    testing::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "peekaro.db");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
}

TEST(KeyValueStore, FloatsComeBackBitForBit) {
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
        float read = store->GetFloat("f" + std::to_string(i), 99.0f);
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
        store->DeleteKey("i7");
        store->DeleteKey("never-there");
    }
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->size(), 999u);
    EXPECT_FALSE(store->HasKey("i7"));
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), -1), i == 7 ? -1 : i * 3);
        EXPECT_EQ(store->GetString("s" + std::to_string(i)), "v" + std::to_string(i));
    }
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(file)->size(), 0u);
}

// A second connection sees each write while the store is still open: nothing waits in memory.
TEST(KeyValueStore, EveryWriteIsCommittedBeforeTheCallReturns) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    auto store = KeyValueStore::Open(file);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto readInt = [&](const char* key) -> std::optional<int64_t> {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(raw, "SELECT int_value FROM prefs WHERE key = ?1", -1, &s, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
        std::optional<int64_t> value;
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return value;
    };
    auto journalMode = [&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &s, nullptr);
        std::string mode;
        if (sqlite3_step(s) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return mode;
    };

    EXPECT_EQ(journalMode(), "wal");
    store->SetInt("TotalCoins", 100);
    EXPECT_EQ(readInt("TotalCoins"), 100);
    store->SetInt("TotalCoins", 250);
    EXPECT_EQ(readInt("TotalCoins"), 250);
    store->DeleteKey("TotalCoins");
    EXPECT_EQ(readInt("TotalCoins"), std::nullopt);
    sqlite3_close(raw);
}

TEST(KeyValueStore, AnUnusablePlaceGivesAWorkingInMemoryStoreAndTouchesNothing) {
    testing::TempDir dir;
    const fs::path blocker = dir.path() / "not-a-dir";
    std::ofstream(blocker) << "keep me";
    const fs::path file = blocker / "peekaro.db";

    log::Capture capture;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "in-memory store"));

    store->SetInt("TotalCoins", 5);
    store->SetString("LevelName", "Level 1");
    EXPECT_EQ(store->GetInt("TotalCoins"), 5);
    EXPECT_EQ(store->GetString("LevelName"), "Level 1");

    std::ifstream in(blocker);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace peekaro
