// What opening a shipped level costs: its file read, parsed and built with the game's own
// components, for the smallest and the largest level file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/serialize/SceneFile.h"
#include "game/screens/Register.h"

namespace {

using namespace peekaro;
namespace fs = std::filesystem;

// Times loading one level file into a fresh scene, with the file chosen by its place in a list
// sorted by size. Each iteration creates and destroys its engine while the timer is paused, so
// only LoadSceneFile is measured. The list is sorted from smallest to largest, which lets the
// benchmark take its first or last entry.
std::vector<fs::path> LevelFilesBySize() {
    std::vector<fs::path> files;
    for (const auto& e :
         fs::directory_iterator(fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) < fs::file_size(b);
    });
    return files;
}

// Argument 0: the smallest level file; 1: the largest.
void BM_LoadLevelFile(benchmark::State& state) {
    log::SetLevel(LogLevel::Error);
    const auto files = LevelFilesBySize();
    if (files.empty()) {
        state.SkipWithError("no level files");
        return;
    }
    // Needs the non-empty check above; with a single file both arguments measure the same one.
    const fs::path file = state.range(0) ? files.back() : files.front();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Scene* scene = engine->scenes().CreateScene(file.stem().string());
        state.ResumeTiming();
        std::string error;
        if (!serialize::LoadSceneFile(file.string(), *scene, error)) {
            state.SkipWithError(error.c_str());
            // SkipWithError does not end the loop by itself, so the break is needed.
            break;
        }
        state.PauseTiming();
        // Counted before the reset, which destroys the scene.
        objects = scene->objects().size();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel(file.filename().string());
    state.counters["objects"] = static_cast<double>(objects);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}
// Wall-clock time, so that waiting for the disk counts too.
BENCHMARK(BM_LoadLevelFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    peekaro::RegisterGameScreens();
    return peekaro::bench::RunBenchmarks(argc, argv);
}
