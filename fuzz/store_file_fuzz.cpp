// Store files: any bytes as the store's file in a fresh folder, opened as the game opens it.
// Opening always gives a usable store; a file it cannot read is moved aside with its bytes kept,
// never deleted; a value written after opening is read back, and found again after a reopen
// unless the store had to live in memory.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PEEKARO_FUZZ_TARGET(StoreFile) {
    using namespace peekaro;
    fuzz::QuietLogs();
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    bool inMemory = false;
    {
        auto store = KeyValueStore::Open(file);
        PEEKARO_FUZZ_CHECK("store_file", store != nullptr, "Open gave no store");
        for (const char* key : {"coins", "music", "lastLevel", "", "prefs"}) {
            (void)store->GetInt(key);
            (void)store->GetFloat(key);
            (void)store->GetString(key);
            (void)store->HasKey(key);
        }
        (void)store->size();
        store->SetString("fuzz.kept", "value");
        PEEKARO_FUZZ_CHECK("store_file", store->GetString("fuzz.kept") == "value",
                           "a value just written is not read back");
        inMemory = store->inMemory();
    }

    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("peekaro.db.corrupt-", 0) != 0) continue;
        // SQLite's companions of the moved file are not the file itself.
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal"))
            continue;
        ++asideCount;
        // Switching to write-ahead logging rewrites a few fields of SQLite's 100-byte header
        // before a damaged page shows up; the player's data is everything after it.
        const std::string aside = ReadAll(entry.path());
        const size_t header = std::min<size_t>(100, bytes.size());
        PEEKARO_FUZZ_CHECK("store_file",
                           aside.size() == bytes.size() &&
                               aside.compare(header, std::string::npos, bytes, header) == 0,
                           "the file moved aside to " + name + " does not hold the original bytes");
    }
    PEEKARO_FUZZ_CHECK("store_file", asideCount <= 1,
                       std::to_string(asideCount) + " files moved aside for one open");
    PEEKARO_FUZZ_CHECK("store_file", fs::exists(file) || asideCount == 1 || inMemory,
                       "the store file is gone and nothing was moved aside");

    if (!inMemory) {
        auto again = KeyValueStore::Open(file);
        PEEKARO_FUZZ_CHECK("store_file", again->GetString("fuzz.kept") == "value",
                           "a value acknowledged before closing is lost after a reopen");
    }
}
