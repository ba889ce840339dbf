#pragma once
// The key-value store of settings and progress: one SQLite file, every write committed at once.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/DataDir.h"

struct sqlite3;
struct sqlite3_stmt;

namespace peekaro {

class KeyValueStore {
  public:
    // Always returns a usable store. A file that is not a readable store is moved aside to
    // "<file>.corrupt-<timestamp>" and a fresh one is started in its place, with whatever rows
    // could still be read. When the file cannot be used for any other reason (no write access,
    // another process holding it: the store keeps the file to itself while open) the store
    // lives in memory for this run, starting from what the file holds if it could be read.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A read of a missing key, or of a key that holds another type, gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    // A key holds one typed value: setting it with another type replaces the old value.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;

    // Writes between BeginTransaction and the matching CommitTransaction reach the file together
    // or not at all, so a process killed between two writes that belong together (a reward and
    // the flag saying it was given) leaves neither. Reads see each write at once. Transactions
    // nest; the outermost commit writes. Prefer PrefsTransaction, which cannot forget to commit.
    void BeginTransaction();
    void CommitTransaction();

    // For tools and tests; the game never deletes what it stored.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& path() const { return path_; }
    // True when the file could not be used and nothing written now outlives the process.
    bool inMemory() const { return inMemory_; }
    size_t size() const;

    using Value = std::variant<int32_t, float, std::string>;

  private:
    KeyValueStore(std::filesystem::path path, bool inMemory);
    static std::unique_ptr<KeyValueStore> InMemory(const std::filesystem::path& file,
                                                   std::map<std::string, Value, std::less<>> rows);
    void Write(std::string_view key, Value value);
    bool Prepare(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;

    std::filesystem::path path_;
    bool inMemory_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    int transactionDepth_ = 0;
    bool transactionOpen_ = false;  // the outermost BEGIN succeeded
    // Every row, read once at open; the file stays the only thing that counts across runs.
    std::map<std::string, Value, std::less<>> cache_;
    mutable std::mutex mutex_;
};

}  // namespace peekaro
