/*
 * Keeps typed values in an SQLite table and answers reads from a map in memory. Open inspects an
 * existing file through a read-only connection, then opens it for writing; the rows loaded during
 * the inspection become the cache. A file judged unreadable is moved aside and a second attempt
 * starts fresh with the salvaged rows, while other failures end in a store without a database
 * handle. From then on a write goes to the file first and to the cache second, under one mutex
 * that also guards the transaction depth.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/StoreAside.h"

namespace peekaro {
namespace fs = std::filesystem;

namespace {

using Rows = std::map<std::string, KeyValueStore::Value, std::less<>>;

// Values of the type column; the variant's index plus one.
constexpr int kTypeInt = 1;
// These numbers are kept in the file, and Write derives them from the variant's index, so
// reordering the variant would make stored rows read as another type.
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kCreateTableIfMissing =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "int_value INTEGER, real_value REAL, text_value TEXT) WITHOUT ROWID";
// CheckSchema compares these names position by position and expects the primary key first. They
// must change together with the CREATE TABLE text, or a table made here would be taken for a
// foreign one and moved aside.
constexpr const char* kColumns[] = {"key", "type", "int_value", "real_value", "text_value"};

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779 (0x30B)
// and masks to 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Text bound with a length: SQLite reads a null pointer as NULL, an empty view must stay "".
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

// The length comes from SQLite, so text with zero bytes inside survives. It is asked for after the
// text, since fetching the text may convert the value and change its length.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Only another process holding the file makes SQLite wait; a player should not wait long.
constexpr int kBusyTimeoutMs = 500;

// Unreadable makes Open move the file aside and try again; Failed leaves the file in place and
// leads to the in-memory store.
enum class Outcome { Ok, Unreadable, Failed };

// There is no destructor that closes db: Open must either call Close or pass the handle on to a
// store. On Ok, rows holds the whole content of the file.
struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    sqlite3* db = nullptr;
    // On Unreadable, whatever rows could still be read, to carry into the fresh store.
    Rows rows;

    // A failed sqlite3_open_v2 can still hand out a handle, which has to be closed too.
    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

// Runs one statement to its end, handing each row to `onRow`. Returns the SQLite result code.
template <class F>
int Query(sqlite3* db, const char* sql, F&& onRow) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is run; the tail pointer is not asked for.
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
    // An error can come after some rows were already handed over; LoadRows relies on keeping
    // those.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
    return Query(db, sql, [](sqlite3_stmt*) {});
}

// Returns false so that a caller can record the failure and leave in one line. The code decides
// the outcome: SQLITE_NOTADB gives Unreadable, while SQLITE_BUSY gives Failed, so a file that
// another process holds is not moved.
bool Fail(Attempt& a, int rc, std::string_view step) {
    a.outcome = IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Failed;
    a.reason = fmt::format("{}: {}", step, a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        a.reason += " (another process has it open; is the game running twice?)";
    return false;
}

// Our table, or an empty database that becomes ours; anything else is not our file.
bool CheckSchema(Attempt& a, bool& hasTable) {
    std::vector<std::pair<std::string, int>> columns;
    // A missing table gives no rows here rather than an error. The pk column is 0 for a column
    // outside the primary key and 1 for the first one in it.
    int rc = Query(
        a.db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid",
        [&](sqlite3_stmt* s) { columns.emplace_back(ColumnText(s, 0), sqlite3_column_int(s, 1)); });
    if (rc != SQLITE_OK) return Fail(a, rc, "reading the schema");
    hasTable = !columns.empty();
    if (!hasTable) {
        // SQLite's own sqlite_ tables do not count. The underscore is escaped because LIKE would
        // otherwise let it match any character.
        int tables = 0;
        rc = Query(a.db,
                   "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                   "'sqlite\\_%' ESCAPE '\\'",
                   [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
        if (rc != SQLITE_OK) return Fail(a, rc, "reading the schema");
        // An empty database is accepted with hasTable false: Inspect then has nothing to load, and
        // Setup creates the table.
        if (tables == 0) return true;
        a.outcome = Outcome::Unreadable;
        a.reason = fmt::format("it is an SQLite database with {} other table(s) and no prefs table",
                               tables);
        return false;
    }
    bool matches = columns.size() == std::size(kColumns);
    // A different column count has already cleared matches, so the loop does not run and kColumns
    // is not read past its end.
    for (size_t i = 0; matches && i < columns.size(); ++i)
        matches = columns[i].first == kColumns[i] && (columns[i].second == 1) == (i == 0);
    if (!matches) {
        std::string found;
        for (const auto& [name, pk] : columns) found += (found.empty() ? "" : ", ") + name;
        a.outcome = Outcome::Unreadable;
        a.reason = fmt::format("its prefs table has the wrong columns ({})", found);
        return false;
    }
    return true;
}

// The column numbers follow the SELECT in LoadRows. A row whose type is unknown, or whose number
// does not fit, gives nullopt: type 1 with 3000000000 is beyond int32_t.
std::optional<KeyValueStore::Value> ReadValue(sqlite3_stmt* s) {
    const int type = sqlite3_column_int(s, 1);
    const sqlite3_int64 number = sqlite3_column_int64(s, 2);
    if (type == kTypeInt && number >= INT32_MIN && number <= INT32_MAX)
        return static_cast<int32_t>(number);
    // A NULL would read as number 0 and pass for the bits of 0.0f, hence the check of the column
    // type. The bits 1065353216 (0x3F800000) give 1.0f.
    if (type == kTypeFloat && sqlite3_column_type(s, 2) == SQLITE_INTEGER && number >= 0 &&
        number <= UINT32_MAX)
        return std::bit_cast<float>(static_cast<uint32_t>(number));
    // Only a hand-edited row has the readable copy without the exact bits.
    if (type == kTypeFloat && sqlite3_column_type(s, 3) != SQLITE_NULL)
        return static_cast<float>(sqlite3_column_double(s, 3));
    if (type == kTypeString) return ColumnText(s, 4);
    return std::nullopt;
}

// Fills a.rows and leaves there what was read before a failure, for Open to carry on with.
// try_emplace ignores a key already present, so the second scan only adds the keys the first one
// did not reach.
bool LoadRows(Attempt& a) {
    auto keep = [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        if (auto value = ReadValue(s)) {
            a.rows.try_emplace(std::move(key), std::move(*value));
        } else {
            log::Warning(
                "store: key \"{}\" has an unreadable value (type {}); it reads as missing until "
                "it is written again",
                key, sqlite3_column_int(s, 1));
        }
    };
    int rc = Query(a.db, "SELECT key, type, int_value, real_value, text_value FROM prefs", keep);
    if (rc == SQLITE_OK) return true;
    // A scan stops at the first damaged page; reading from the other end as well saves the rows
    // beyond it, for the fresh store that replaces this file.
    Query(a.db, "SELECT key, type, int_value, real_value, text_value FROM prefs ORDER BY key DESC",
          keep);
    // rc is still the first scan's result, so the attempt fails even if the reverse scan got
    // through.
    return Fail(a, rc, "reading the stored values");
}

// The argument stops the check at the first problem. A sound file gives the single row "ok".
bool QuickCheck(Attempt& a) {
    std::string verdict;
    int rc =
        Query(a.db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { verdict = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(a, rc, "checking the file");
    if (verdict == "ok") return true;
    a.outcome = Outcome::Unreadable;
    // Keeps the log message on one line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    a.reason = fmt::format("the integrity check failed: {}", verdict);
    return false;
}

// Escapes bytes that mean something in a URI; a bare "?" would end the path. The relative path "my
// save?.db" becomes "file:my%20save%3F.db?mode=ro".
std::string ReadOnlyUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        // strchr also finds the closing zero of its string, so a zero byte has to be ruled out
        // first.
        if (std::isalnum(c) || (c && std::strchr("/._-~", c)))
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

// Reads and checks an existing file through a read-only connection, so that a file which
// turns out not to be ours is moved aside exactly as it was found.
bool Inspect(Attempt& a, const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // Nothing there yet, or nothing SQLite would not take as a new database.
    if (ec || size == 0) return true;

    // Garbage is recognised before SQLite sees it: it would reset -wal/-shm files beside it.
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    // An SQLite file starts with a 100-byte header, whose first 16 bytes are these 15 characters
    // and the closing zero.
    if (size < 100 || !in || std::memcmp(header, "SQLite format 3", 16) != 0) {
        a.outcome = Outcome::Unreadable;
        a.reason = size < 100 ? fmt::format("it is {} bytes long, too short for a database", size)
                              : "it does not begin with an SQLite header";
        return false;
    }
    // Closed before SQLite opens the file, because on POSIX closing any descriptor of a file drops
    // the locks the process holds on it.
    in.close();

    // With no log to replay, the file alone is the whole database: reading it as immutable
    // leaves no -wal/-shm behind and works in a folder this process may not write to.
    const bool immutable = !fs::exists(file.string() + "-wal", ec);
    int rc = sqlite3_open_v2(ReadOnlyUri(file, immutable).c_str(), &a.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "opening");
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    // Keeps the close from folding the write-ahead log into a file that may still have to be moved
    // aside unchanged.
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // sqlite3_open_v2 does not read the file yet; this first query does, and so finds a bad
    // header.
    rc = Exec(a.db, "SELECT count(*) FROM sqlite_schema");
    if (rc != SQLITE_OK) return Fail(a, rc, "reading the header");
    bool hasTable = false;
    if (!CheckSchema(a, hasTable)) return false;
    // Loading comes before the integrity check, so the rows are already in a.rows when the check
    // fails and Open can salvage them.
    if (hasTable && (!LoadRows(a) || !QuickCheck(a))) return false;
    // Setup puts its own connection into a.db next, so the read-only one has to be closed here.
    // The rows stay.
    a.Close();
    return true;
}

// On success the attempt holds a writable connection and the rows that Inspect read; they are not
// loaded again. Inspect runs before the access checks so that a healthy file without write access
// still supplies its rows to the in-memory store.
bool Setup(Attempt& a, const fs::path& file) {
    if (!Inspect(a, file)) return false;

    std::error_code ec;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        a.outcome = Outcome::Failed;
        a.reason = "it is not a regular file";
        return false;
    }
    if (fs::exists(file, ec) && access(file.c_str(), W_OK) != 0) {
        a.outcome = Outcome::Failed;
        a.reason = "the file is read-only";
        return false;
    }
    if (fs::is_directory(dir, ec) && access(dir.c_str(), W_OK) != 0) {
        // WAL creates its companion files next to the store.
        a.outcome = Outcome::Failed;
        a.reason = fmt::format("the directory {} is not writable", dir.string());
        return false;
    }

    // SQLITE_OPEN_NOMUTEX leaves out SQLite's locking per connection, so calls on this handle must
    // not overlap; the store's mutex_ sees to that for its methods.
    int rc =
        sqlite3_open_v2(file.c_str(), &a.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "opening");
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

    // Held for the store's life: no other process can change the file under the read cache,
    // and without the shared-memory index a commit costs a couple of system calls, not seven.
    // It has to be set before the first access in WAL mode to keep SQLite off the -shm file.
    rc = Exec(a.db, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc != SQLITE_OK) return Fail(a, rc, "taking the file for this process");
    // In WAL mode this syncs at checkpoints and not at each commit: a power cut can lose the
    // latest commits but does not damage the database.
    rc = Exec(a.db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return Fail(a, rc, "setting the sync mode");
    std::string mode;
    rc = Query(a.db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(a, rc, "switching to write-ahead logging");
    if (mode != "wal")
        log::Warning("store {}: write-ahead logging is not available (journal mode {})",
                     file.string(), mode);
    rc = Exec(a.db, kCreateTableIfMissing);
    if (rc != SQLITE_OK) return Fail(a, rc, "creating the prefs table");
    // Takes the exclusive lock now rather than at the first write.
    rc = Exec(a.db, "BEGIN EXCLUSIVE");
    // In exclusive locking mode the lock outlasts the COMMIT.
    if (rc == SQLITE_OK) rc = Exec(a.db, "COMMIT");
    if (rc != SQLITE_OK) return Fail(a, rc, "taking the file for this process");
    return true;
}

// Setup's result can be dropped because each of its failures has set the outcome.
Attempt TryOpen(const fs::path& file) {
    Attempt a;
    Setup(a, file);
    return a;
}

}  // namespace

// Leaves db_ null. Open fills it in, InMemory does not, and that null is what the writing methods
// test.
KeyValueStore::KeyValueStore(fs::path path, bool inMemory)
    : path_(std::move(path)), inMemory_(inMemory) {}

KeyValueStore::~KeyValueStore() {
    if (transactionOpen_) {
        log::Error("store {}: closed inside a transaction; committing it", path_.string());
        Exec(db_, "COMMIT");
    }
    // sqlite3_close refuses while statements are still alive, so they go first. Finalizing a null
    // statement does nothing, which covers the in-memory store and a Prepare that failed halfway.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    if (db_ && sqlite3_close(db_) != SQLITE_OK)
        log::Error("store {}: closing failed: {}", path_.string(), sqlite3_errmsg(db_));
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory(const fs::path& file, Rows rows) {
    log::Error(
        "the game runs with an in-memory store: nothing saved from now on outlives this run");
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, true));
    store->cache_ = std::move(rows);
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
    Attempt a = TryOpen(file);
    Rows salvaged;
    if (a.outcome == Outcome::Unreadable) {
        // The connection is closed before its files are renamed, and the rows are taken out before
        // the second attempt overwrites a.
        a.Close();
        salvaged = std::move(a.rows);
        std::string error;
        auto aside = MoveStoreAside(file, error);
        if (!aside) {
            log::Error("store {} is not readable ({}) and could not be moved aside: {}",
                       file.string(), a.reason, error);
            return InMemory(file, std::move(salvaged));
        }
        log::Error("store {} is not readable ({}); moved it aside to {} and started a fresh store",
                   file.string(), a.reason, aside->string());
        // With the old file gone, Inspect finds nothing to read and Setup creates a new database.
        // There is no third attempt.
        a = TryOpen(file);
    }
    if (a.outcome != Outcome::Ok) {
        log::Error("cannot use the store {}: {}", file.string(), a.reason);
        Rows rows = std::move(a.rows);
        // merge skips keys that rows already has, so a value just read wins over a salvaged one.
        rows.merge(salvaged);
        a.Close();
        return InMemory(file, std::move(rows));
    }

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, false));
    // From here the store owns the handle and its destructor closes it.
    store->db_ = a.db;
    store->cache_ = std::move(a.rows);
    std::string error;
    if (!store->Prepare(error)) {
        log::Error("cannot use the store {}: {}", file.string(), error);
        // The cache is taken out before reset destroys the store and closes the file.
        Rows rows = std::move(store->cache_);
        store.reset();
        return InMemory(file, std::move(rows));
    }
    if (!salvaged.empty()) {
        // Write puts each row into both the file and the cache. Only the values are moved out, so
        // salvaged.size() still counts the keys below.
        for (auto& [key, value] : salvaged) store->Write(key, std::move(value));
        log::Warning("store {}: recovered {} key(s) that were still readable in the old file",
                     file.string(), salvaged.size());
    }
    return store;
}

// The numbered parameters must match the bind calls in Write and DeleteKey. The upsert replaces
// all four value columns, so a key that changes type keeps nothing of its old value.
bool KeyValueStore::Prepare(std::string& error) {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, int_value, real_value, text_value) "
         "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
         "int_value = excluded.int_value, real_value = excluded.real_value, "
         "text_value = excluded.text_value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    // Statements prepared before a failure stay in their members for the destructor to finalize.
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) !=
            SQLITE_OK) {
            error = fmt::format("preparing \"{}\": {}", s.sql, sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

// Runs a bound statement once and readies it for the next use, also after a failure. Clearing the
// bindings drops pointers to the caller's text and returns unused columns to NULL; otherwise an
// int saved after a string would carry that string's text_value.
bool KeyValueStore::Step(sqlite3_stmt* statement, std::string_view what,
                         std::string_view key) const {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    log::Error("store {}: could not {} \"{}\": {}", path_.string(), what, key, sqlite3_errstr(rc));
    return false;
}

// SetInt(7) stores type 1 and int_value 7. SetFloat(-1.0f) stores type 2, int_value 3212836864 and
// real_value -1.0; the bits are bound as 64-bit so that they stay in the unsigned range ReadValue
// accepts.
void KeyValueStore::Write(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (db_) {
        // SQLITE_STATIC means SQLite does not copy the text. The key has to stay alive until Step
        // has run, which it does within this call.
        sqlite3_bind_text(upsert_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()) + 1);
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // The bits are the value; the REAL copy is there for people reading the file.
            sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(*f));
            // SQLite turns a NaN into NULL, so the bits alone carry it.
            if (!std::isnan(*f)) sqlite3_bind_double(upsert_, 4, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        // A failed write is logged; the running game still sees its own value.
        Step(upsert_, "save", key);
    }
    // The value may be moved only now, since a bound string had to stay in place until Step was
    // done. The lookup takes the view directly; a key string is built for new keys only.
    auto it = cache_.find(key);
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

// The getters answer from cache_ alone, so they work the same without a database. Nothing is
// converted: after SetFloat of 3.0f, GetInt on that key gives its default.
int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

// The copy is made under the lock, so a later write cannot change what the caller holds.
std::string KeyValueStore::GetString(std::string_view key, std::string defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Write(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

// The depth also counts when there is no database or BEGIN fails, so that commits still pair up.
// Two nested transactions take it through 1, 2, 1, 0, with BEGIN at the first step and COMMIT at
// the last. The mutex is free in between, so writes from other threads join the open transaction.
void KeyValueStore::BeginTransaction() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_++ > 0 || !db_) return;
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    transactionOpen_ = rc == SQLITE_OK;
    // The writes still go to the file, each on its own.
    if (!transactionOpen_)
        log::Error("store {}: could not begin a transaction: {}", path_.string(),
                   sqlite3_errstr(rc));
}

void KeyValueStore::CommitTransaction() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ == 0) {
        log::Error("store {}: commit without a transaction", path_.string());
        return;
    }
    if (--transactionDepth_ > 0 || !transactionOpen_) return;
    // Cleared before the COMMIT, so the destructor does not try again whatever the result.
    transactionOpen_ = false;
    const int rc = Exec(db_, "COMMIT");
    if (rc == SQLITE_OK) return;
    // As with a failed single write, the running game keeps seeing its own values.
    log::Error("store {}: could not commit a transaction: {}", path_.string(), sqlite3_errstr(rc));
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    Exec(db_, "ROLLBACK");
}

// True for a value of any type, even where a getter for another type would give its default.
bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.find(key) != cache_.end();
}

size_t KeyValueStore::size() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

// Deleting a key that is not there succeeds and logs nothing.
void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (db_) {
        sqlite3_bind_text(delete_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
        Step(delete_, "delete", key);
    }
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (db_) Step(deleteAll_, "delete", "every key");
    cache_.clear();
}

}  // namespace peekaro
