// What the services cost the main thread: keeping one analytics record (the append that must
// happen before it counts as sent), and reading a remote document of the game's variables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "services/analytics/AnalyticsService.h"
#include "services/remote/RemoteDocument.h"

namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
    fs::path dir =
        fs::temp_directory_path() / ("peekaro-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir;
}

void BM_AnalyticsLogEvent(benchmark::State& state) {
    const fs::path dir = TempDir();
    {
        peekaro::services::AnalyticsService service(dir, {}, "bench");
        for (auto _ : state)
            benchmark::DoNotOptimize(
                service.LogEvent("peekaro", {{"mode_normal_level_1", "start"}}));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_ParseRemoteDocument(benchmark::State& state) {
    peekaro::services::RemoteValueTypes types;
    std::string text = "{";
    for (int i = 0; i < 25; ++i) {
        const std::string key = "variable" + std::to_string(i);
        types[key] = i % 4 == 0 ? peekaro::services::RemoteValueType::Integer
                                : peekaro::services::RemoteValueType::Bool;
        text += (i ? "," : "") + ("\"" + key + "\":") + (i % 4 == 0 ? "30" : "true");
    }
    text += "}";
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(peekaro::services::ParseRemoteDocument(text, types, error));
}
BENCHMARK(BM_ParseRemoteDocument);

}  // namespace

BENCHMARK_MAIN();
