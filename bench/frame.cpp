// Cost of one engine frame in a busy scene: 10,000 enabled objects with an Update, 1,000
// routines waiting on game time (most on long waits, some looping on short ones) and 1,000
// endless back-and-forth move tweens. The frame budget this is held to is 2 ms.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace peekaro {
namespace {

constexpr int kUpdaters = 10000;
constexpr int kRoutines = 1000;
constexpr int kShortRoutines = 100;  // of kRoutines
constexpr int kTweens = 1000;
constexpr float kStep = 1.0f / 60.0f;

// The trivial per-frame work of a typical gameplay component.
class Bobber : public Component {
  public:
    const char* TypeName() const override { return "Bobber"; }
    void Update() override {
        ++updateCount;
        phase += 0.01f;
        if (phase > 6.2831853f) phase -= 6.2831853f;
        offset = phase * 0.5f;
    }
    float phase = 0;
    float offset = 0;
    static inline int64_t updateCount = 0;
};

Routine WaitLong(float seconds) {
    co_await Seconds(seconds);
}

Routine Tick(float period, int* ticks) {
    for (;;) {
        co_await Seconds(period);
        ++*ticks;
    }
}

class Waiter : public Component {
  public:
    const char* TypeName() const override { return "Waiter"; }
};

struct BusyScene {
    Engine engine;
    int ticks = 0;

    BusyScene() {
        Scene* scene = engine.scenes().CreateScene("Bench");
        for (int i = 0; i < kUpdaters; ++i) {
            SceneObject* o = scene->CreateObject("updater");
            auto* b = o->AddComponent<Bobber>();
            b->phase = static_cast<float>(i % 628) * 0.01f;
        }
        for (int i = 0; i < kRoutines; ++i) {
            auto* w = scene->CreateObject("waiter")->AddComponent<Waiter>();
            if (i < kShortRoutines)
                w->StartRoutine(Tick(0.05f + 0.01f * static_cast<float>(i % 10), &ticks));
            else
                w->StartRoutine(WaitLong(100000.0f + static_cast<float>(i)));
        }
        for (int i = 0; i < kTweens; ++i) {
            Transform* t = scene->CreateObject("tweened")->transform();
            t->SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
            tween::Move(t, {static_cast<float>(i % 40) + 3, static_cast<float>(i / 40) + 1, 0},
                        0.5f + 0.001f * static_cast<float>(i))
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
        }
        engine.RunFrames(2, kStep);  // Start calls and the first tween steps out of the way
    }
};

void BM_Frame(benchmark::State& state) {
    BusyScene busy;
    const int64_t updatesBefore = Bobber::updateCount;
    int64_t frames = 0;
    for (auto _ : state) {
        busy.engine.Step(kStep);
        ++frames;
    }
    state.counters["updatesPerFrame"] =
        frames ? static_cast<double>(Bobber::updateCount - updatesBefore) / frames : 0;
    state.counters["tweens"] = tween::ActiveCount();
    state.counters["shortRoutineTicks"] = busy.ticks;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The tween share of the frame alone.
void BM_TweensOnly(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Bench");
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = scene->CreateObject("tweened")->transform();
        tween::Move(t, {3, 1, 0}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    engine.RunFrames(2, kStep);
    for (auto _ : state) engine.Step(kStep);
}
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peekaro

BENCHMARK_MAIN();
