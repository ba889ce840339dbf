// Drawing 2,000 emoji sprites at 1080 x 1920 with the software renderer: batched (one
// SDL_RenderGeometry call per texture run) against one call per sprite, side by side.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "BenchMain.h"
#include "backends/sdl/Register.h"
#include "backends/sdl/SdlVideo.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace peekaro {
namespace {

constexpr int kSprites = 2000;

// A scene of emoji props spread over the view, as a level's crowded picture is.
struct DrawScene {
    Engine engine;
    // PEEKARO_BENCH_WINDOW=1 draws in a window instead (a GPU driver where there is one; under
    // Xvfb, Mesa's OpenGL), to compare the software renderer with a driver that has a real
    // per-call cost.
    std::unique_ptr<SdlVideo> video = std::getenv("PEEKARO_BENCH_WINDOW")
                                          ? SdlVideo::CreateWindowed("draw bench", 1080, 1920)
                                          : SdlVideo::CreateHeadless(1080, 1920);

    explicit DrawScene(bool rotated) {
        Scene* scene = engine.scenes().CreateScene("Bench");
        SceneObject* cam = scene->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 10;
        const char* keys[] = {"emoji:1F431", "emoji:1F436", "emoji:1F34E", "emoji:1F388",
                              "emoji:2B50",  "emoji:1F333", "emoji:1F3E0", "emoji:1F697",
                              "emoji:1F41F", "emoji:1F33B"};
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-9.8f, 9.8f), s(0.4f, 1.0f),
            r(-30, 30);
        for (int i = 0; i < kSprites; ++i) {
            SceneObject* o = scene->CreateObject("prop");
            o->transform()->SetPosition({x(rng), y(rng), 0});
            float k = s(rng);
            o->transform()->SetLocalScale({k, k, 1});
            if (rotated) o->transform()->SetLocalRotation(Quat::FromEulerZ(r(rng)));
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->sprite = Sprites::Get(keys[i % 10]);
            sr->sortingOrder = i % 3;
        }
    }
};

void Draw(benchmark::State& state, bool batched) {
    static DrawScene scene(false);
    DrawScene& s = scene;
    if (!s.video) {
        state.SkipWithError("no software renderer");
        return;
    }
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBatching(batched);
    rs.RenderFrame();  // uploads the atlas before timing
    for (auto _ : state) {
        rs.RenderFrame();
    }
    state.SetLabel(s.video->rendererName());
    state.counters["sprites"] = rs.lastFrame().spritesDrawn;
    state.counters["drawCalls"] = rs.lastFrame().geometryCalls;
    state.SetItemsProcessed(state.iterations() * rs.lastFrame().spritesDrawn);
    rs.SetBatching(true);
}

// The engine's own share (culling, sorting, vertices, batching) with a device that draws
// nothing: what a GPU driver would be handed, without its per-call cost.
class NullDevice : public RenderDevice {
  public:
    int outputWidth() const override { return 1080; }
    int outputHeight() const override { return 1920; }
    void BeginFrame(Color) override { geometryCalls_ = 0; }
    void SetClip(const std::optional<PixelRect>&) override {}
    void FillRect(const PixelRect&, Color) override {}
    void DrawGeometry(const std::shared_ptr<Texture>&, std::span<const DeviceVertex> v,
                      std::span<const int>) override {
        benchmark::DoNotOptimize(v.data());
        ++geometryCalls_;
    }
    void EndFrame() override {}
};

void Submit(benchmark::State& state, bool batched) {
    static DrawScene scene(false);
    NullDevice device;
    RenderSystem& rs = RenderSystem::Get();
    RenderDevice* previous = rs.device();
    rs.SetDevice(&device);
    rs.SetBatching(batched);
    for (auto _ : state) rs.RenderFrame();
    state.counters["drawCalls"] = rs.lastFrame().geometryCalls;
    rs.SetBatching(true);
    rs.SetDevice(previous);
}

void BM_Submit2000Emoji_Batched(benchmark::State& state) {
    Submit(state, true);
}
void BM_Submit2000Emoji_OneCallPerSprite(benchmark::State& state) {
    Submit(state, false);
}
BENCHMARK(BM_Submit2000Emoji_Batched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Submit2000Emoji_OneCallPerSprite)->Unit(benchmark::kMillisecond);

void BM_Draw2000Emoji_Batched(benchmark::State& state) {
    Draw(state, true);
}
void BM_Draw2000Emoji_OneCallPerSprite(benchmark::State& state) {
    Draw(state, false);
}

BENCHMARK(BM_Draw2000Emoji_Batched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw2000Emoji_OneCallPerSprite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace peekaro

int main(int argc, char** argv) {
    peekaro::RegisterEngineRender();
    peekaro::RegisterBackendsSdl();
    return peekaro::bench::RunBenchmarks(argc, argv);
}
