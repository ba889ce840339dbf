// Drawing each procedural background (360 x 720) and tinting an emoji-sized picture: the work a
// level's first frame does for every area background and tinted object it shows.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/ShapeArt.h"
#include "game/art/Backgrounds.h"

namespace peekaro {
namespace {

void BM_Background(benchmark::State& state, std::string name) {
    for (auto _ : state) {
        Image img = shapeart::Background(name);
        benchmark::DoNotOptimize(img.data());
    }
}

void BM_RotateHue(benchmark::State& state) {
    Image source(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            source.at(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
    for (auto _ : state) {
        Image img = source;
        shapeart::RotateHue(img, 220);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_RotateHue)->Unit(benchmark::kMicrosecond);

const bool kRegistered = [] {
    for (auto n : shapeart::BackgroundNames())
        benchmark::RegisterBenchmark(("BM_Background/" + std::string(n)).c_str(), BM_Background,
                                     std::string(n))
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace peekaro

BENCHMARK_MAIN();
