// Kills a writing process at random moments and checks that every write it acknowledged is
// in the store afterwards. The writer is this test program started again with an environment
// variable, so no second executable is needed.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFileVar = "PEEKARO_STORE_WRITER_FILE";
constexpr const char* kFirstVar = "PEEKARO_STORE_WRITER_FIRST";

// Write n stores one value of a type chosen by n, then the shared counter.
std::string KeyFor(int64_t n) {
    static const char* prefixes[] = {"int", "float", "text"};
    return prefixes[n % 3] + std::to_string(n);
}
int32_t IntFor(int64_t n) {
    return static_cast<int32_t>(n * 7 - 1000);
}
float FloatFor(int64_t n) {
    return static_cast<float>(n) / 3.0f;
}
std::string TextFor(int64_t n) {
    return "value " + std::to_string(n) + " ✓";
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void RunWriter(const char* file, int64_t first) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::unique_ptr<KeyValueStore> store;
    bool clean = false;
    {
        log::Capture capture;
        store = KeyValueStore::Open(file);
        clean = !store->inMemory();
        for (const auto& line : capture.Lines()) clean &= line.level < LogLevel::Error;
    }
    WriteAll(STDOUT_FILENO, clean ? "ready clean\n" : "ready unclean\n");
    // Bounded in case the parent never kills it.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (int64_t n = first; n < first + 5'000'000 && Clock::now() < deadline; ++n) {
        switch (n % 3) {
            case 0:
                store->SetInt(KeyFor(n), IntFor(n));
                break;
            case 1:
                store->SetFloat(KeyFor(n), FloatFor(n));
                break;
            default:
                store->SetString(KeyFor(n), TextFor(n));
                break;
        }
        store->SetInt("Counter", static_cast<int32_t>(n));
        WriteAll(STDOUT_FILENO, "ack " + std::to_string(n) + "\n");
    }
    _exit(0);
}

// Runs before the test main when this program was started as the writer.
const bool kIsWriter = [] {
    const char* file = std::getenv(kFileVar);
    const char* first = std::getenv(kFirstVar);
    if (file && first) RunWriter(file, std::atoll(first));
    return false;
}();

struct Round {
    bool ready = false;
    bool openedClean = false;
    std::vector<int64_t> acks;
    bool killed = false;
};

// Reads complete lines until the pipe closes or `until` passes; returns false on timeout.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}
    bool Next(std::string& line, Clock::time_point until) {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            if (closed_) return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() < 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0)
                closed_ = true;
            else
                buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

  private:
    int fd_;
    std::string buffer_;
    bool closed_ = false;
};

Round RunRound(const fs::path& file, int64_t first, std::chrono::milliseconds delay) {
    Round round;
    char exe[4096];
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len <= 0) return round;
    exe[len] = '\0';

    // Everything the child needs is built before fork: only exec-safe calls happen after it.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kFileVar) + "=" + file.string());
    env.push_back(std::string(kFirstVar) + "=" + std::to_string(first));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {exe, nullptr};

    int fds[2];
    if (pipe(fds) != 0) return round;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execve(exe, argv, envp.data());
        _exit(127);
    }
    close(fds[1]);
    LineReader reader(fds[0]);
    std::string line;
    static const std::regex ack(R"(ack (\d+))");
    std::smatch m;
    // Opening may recover the previous round's log, slowly under sanitizers.
    if (reader.Next(line, Clock::now() + std::chrono::seconds(30))) {
        round.ready = line.rfind("ready", 0) == 0;
        round.openedClean = line == "ready clean";
    }
    // The random moment counts from the first write, so a busy machine cannot make it fall
    // before the writer has begun.
    const auto firstAckBy = Clock::now() + std::chrono::seconds(30);
    while (round.ready && round.acks.empty() && reader.Next(line, firstAckBy))
        if (std::regex_match(line, m, ack)) round.acks.push_back(std::stoll(m[1]));
    const auto killAt = Clock::now() + delay;
    while (round.ready && reader.Next(line, killAt))
        if (std::regex_match(line, m, ack)) round.acks.push_back(std::stoll(m[1]));
    kill(pid, SIGKILL);
    // Acks already in the pipe were written after their Set returned: they count too.
    while (reader.Next(line, Clock::now() + std::chrono::seconds(10)))
        if (std::regex_match(line, m, ack)) round.acks.push_back(std::stoll(m[1]));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return round;
}

TEST(StoreDurability, EveryAcknowledgedWriteSurvivesSigkill) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "peekaro.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(10, 200);

    std::vector<int64_t> acked;
    int64_t next = 0;
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(::testing::Message() << "round " << r);
        Round round = RunRound(file, next, std::chrono::milliseconds(delayMs(random)));
        ASSERT_TRUE(round.ready);
        EXPECT_TRUE(round.openedClean);
        EXPECT_TRUE(round.killed);
        ASSERT_FALSE(round.acks.empty());
        for (size_t i = 0; i < round.acks.size(); ++i)
            ASSERT_EQ(round.acks[i], next + static_cast<int64_t>(i));
        acked.insert(acked.end(), round.acks.begin(), round.acks.end());
        // The next writer goes on from the first unacknowledged write, on the same file.
        next = round.acks.back() + 1;
    }

    RecordProperty("acknowledgedWrites", static_cast<int>(acked.size()));
    log::Capture capture;
    auto store = KeyValueStore::Open(file);
    for (const auto& line : capture.Lines()) EXPECT_LT(line.level, LogLevel::Error) << line.text;
    EXPECT_FALSE(store->inMemory());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);

    size_t missing = 0;
    for (int64_t n : acked) {
        const std::string key = KeyFor(n);
        bool ok = false;
        switch (n % 3) {
            case 0:
                ok = store->GetInt(key, INT32_MIN) == IntFor(n);
                break;
            case 1:
                ok = store->GetFloat(key, -1.0f) == FloatFor(n);
                break;
            default:
                ok = store->GetString(key) == TextFor(n);
                break;
        }
        if (!ok && missing++ < 5) ADD_FAILURE() << "acknowledged write " << n << " is lost";
    }
    EXPECT_EQ(missing, 0u) << "of " << acked.size() << " acknowledged writes";
    // The counter may be one ahead: its write can land just before the kill, before the ack.
    const int32_t counter = store->GetInt("Counter", -1);
    EXPECT_GE(counter, acked.back());
    EXPECT_LE(counter, acked.back() + 1);
}

}  // namespace
}  // namespace peekaro
