// Latency of one saved-value write: the SQLite store against the simple preference file that
// keeps every value in memory and rewrites one JSON file per change.
//
// Both sides write without fsync: the store runs WAL with synchronous=NORMAL (a commit reaches
// the operating system before the call returns; the log is synced at checkpoints), and the
// JSON file is written whole to a temporary file that is then renamed over the old one.
// Files go to $PEEKARO_BENCH_DIR, else the system's temporary folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using peekaro::KeyValueStore;

class BenchDir {
  public:
    BenchDir() {
        const char* base = std::getenv("PEEKARO_BENCH_DIR");
        fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
        std::random_device random;
        do {
            path_ = root / ("peekaro-bench-" + std::to_string(random()));
        } while (!fs::create_directories(path_));
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> KeyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Level" + std::to_string(i) + "Collected");
    return names;
}

// Consecutive writes go to keys far apart in the key space, as a game's saves do.
size_t KeyIndex(int64_t n, size_t count) {
    return static_cast<size_t>(n * 7919) % count;
}

// Times each write alone, for a true per-write median next to the per-repetition mean.
class WriteTimes {
  public:
    template <class F>
    void Time(F&& write) {
        auto start = std::chrono::steady_clock::now();
        write();
        samples_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        auto at = [&](double q) {
            auto nth = samples_.begin() + static_cast<std::ptrdiff_t>(q * (samples_.size() - 1));
            std::nth_element(samples_.begin(), nth, samples_.end());
            return *nth;
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.SetItemsProcessed(static_cast<int64_t>(samples_.size()));
    }

  private:
    std::vector<double> samples_;
};

void BM_SqliteStoreSetInt(benchmark::State& state) {
    const auto keys = KeyNames(static_cast<int>(state.range(0)));
    BenchDir dir;
    auto store = KeyValueStore::Open(dir.path() / "peekaro.db");
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int32_t>(i));
    if (store->inMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    WriteTimes times;
    int64_t n = 0;
    for (auto _ : state) {
        const std::string& key = keys[KeyIndex(n, keys.size())];
        times.Time([&] { store->SetInt(key, static_cast<int32_t>(n)); });
        ++n;
    }
    times.Report(state);
}

// The baseline: every value in memory, the whole file rewritten and renamed into place.
class JsonPrefsFile {
  public:
    explicit JsonPrefsFile(fs::path file)
        : file_(std::move(file)), temp_(file_.string() + ".tmp") {}

    // Filling before the run, as reading the file at start-up would.
    void Preload(const std::string& key, int32_t value) { values_[key] = value; }

    bool SetInt(const std::string& key, int32_t value) {
        values_[key] = value;
        return Save();
    }

    bool Save() {
        const std::string text = values_.dump();
        int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        size_t done = 0;
        while (done < text.size()) {
            ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
        ::close(fd);
        return done == text.size() && ::rename(temp_.c_str(), file_.c_str()) == 0;
    }

  private:
    fs::path file_;
    fs::path temp_;
    nlohmann::json values_ = nlohmann::json::object();
};

void BM_JsonFileRewriteSetInt(benchmark::State& state) {
    const auto keys = KeyNames(static_cast<int>(state.range(0)));
    BenchDir dir;
    JsonPrefsFile prefs(dir.path() / "prefs.json");
    for (size_t i = 0; i < keys.size(); ++i) prefs.Preload(keys[i], static_cast<int32_t>(i));
    if (!prefs.Save()) {
        state.SkipWithError("writing the JSON file failed");
        return;
    }
    WriteTimes times;
    int64_t n = 0;
    bool ok = true;
    for (auto _ : state) {
        const std::string& key = keys[KeyIndex(n, keys.size())];
        times.Time([&] { ok &= prefs.SetInt(key, static_cast<int32_t>(n)); });
        ++n;
    }
    if (!ok) state.SkipWithError("writing the JSON file failed");
    times.Report(state);
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SqliteStoreSetInt)->Apply(Configure);
BENCHMARK(BM_JsonFileRewriteSetInt)->Apply(Configure);

}  // namespace

BENCHMARK_MAIN();
