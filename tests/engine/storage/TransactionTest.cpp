// Transactions of the store: writes that belong together survive a killed process together or
// not at all. The killed process is this test program started again with an environment
// variable; it kills itself with SIGKILL at the point the test names.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileVar = "PEEKARO_TRANSACTION_FILE";
constexpr const char* kKillVar = "PEEKARO_TRANSACTION_KILL";

// Writes "Before", then "Reward" and "Given" in one transaction, then "After", dying with
// SIGKILL where `killAt` says: "inside" (after "Reward"), "nested" (after the inner commit of a
// nested transaction), or "after" (once everything is written).
[[noreturn]] void RunChild(const char* file, const std::string& killAt) {
    Prefs::Install(KeyValueStore::Open(file));
    Prefs::SetInt("Before", 1);
    {
        PrefsTransaction outer;
        Prefs::SetInt("Reward", 7);
        if (killAt == "inside") raise(SIGKILL);
        {
            PrefsTransaction inner;
            Prefs::SetInt("Given", 1);
        }
        if (killAt == "nested") raise(SIGKILL);
    }
    Prefs::SetInt("After", 1);
    raise(SIGKILL);
    _exit(1);
}

const bool kIsChild = [] {
    const char* file = std::getenv(kFileVar);
    const char* kill = std::getenv(kKillVar);
    if (file && kill) RunChild(file, kill);
    return false;
}();

// Runs the child to its own SIGKILL; true when it died that way.
bool RunKilledChild(const fs::path& file, const std::string& killAt) {
    char exe[4096];
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len <= 0) return false;
    exe[len] = '\0';
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kFileVar) + "=" + file.string());
    env.push_back(std::string(kKillVar) + "=" + killAt);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {exe, nullptr};
    pid_t pid = fork();
    if (pid == 0) {
        execve(exe, argv, envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(StoreTransaction, AKilledProcessKeepsAllOrNoneOfATransaction) {
    struct Case {
        const char* killAt;
        bool reward, given, after;
    };
    const Case cases[] = {
        {"inside", false, false, false},
        {"nested", false, false, false},  // the inner commit alone writes nothing
        {"after", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killAt);
        testing::TempDir dir;
        const fs::path file = dir.path() / "peekaro.db";
        ASSERT_TRUE(RunKilledChild(file, c.killAt));
        auto store = KeyValueStore::Open(file);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->GetInt("Before", 0), 1) << "written before the transaction";
        EXPECT_EQ(store->HasKey("Reward"), c.reward);
        EXPECT_EQ(store->HasKey("Given"), c.given);
        EXPECT_EQ(store->HasKey("After"), c.after);
    }
}

TEST(StoreTransaction, ReadsSeeWritesAtOnceAndTheOutermostCommitWrites) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    {
        auto store = KeyValueStore::Open(file);
        store->BeginTransaction();
        store->BeginTransaction();
        store->SetInt("Coins", 300);
        EXPECT_EQ(store->GetInt("Coins", 0), 300);
        store->CommitTransaction();
        store->SetString("Day", "3");
        store->CommitTransaction();
        log::Capture logs;
        store->CommitTransaction();
        EXPECT_TRUE(logs.Contains("commit without a transaction"));
    }
    auto reopened = KeyValueStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Coins", 0), 300);
    EXPECT_EQ(reopened->GetString("Day"), "3");
}

TEST(StoreTransaction, WithoutAStoreOrAfterReplacingItNothingBreaks) {
    testing::TempDir dir;
    Prefs::Uninstall();
    { PrefsTransaction none; }
    {
        Prefs::Install(KeyValueStore::Open(dir.path() / "a.db"));
        PrefsTransaction open;
        Prefs::SetInt("Coins", 5);
        log::Capture logs;
        // A restart while the transaction is open: the old store commits as it closes, and the
        // new one is not asked to commit what it never began.
        Prefs::Install(KeyValueStore::Open(dir.path() / "a.db.next"));
        EXPECT_TRUE(logs.Contains("closed inside a transaction"));
    }
    Prefs::SetInt("Later", 1);
    Prefs::Uninstall();
    EXPECT_EQ(KeyValueStore::Open(dir.path() / "a.db")->GetInt("Coins", 0), 5);
    EXPECT_EQ(KeyValueStore::Open(dir.path() / "a.db.next")->GetInt("Later", 0), 1);
}

}  // namespace
}  // namespace peekaro
