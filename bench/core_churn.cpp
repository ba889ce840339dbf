// Cost of the engine core's bookkeeping when a busy scene changes every frame: objects spawned
// and destroyed (flying pictures, miss markers), hierarchies switched on and off (panels), and
// short routines started and stopped, next to 10,000 resident objects with an Update.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace peekaro {
namespace {

constexpr int kResident = 10000;
constexpr float kStep = 1.0f / 60.0f;

class Counter : public Component {
  public:
    const char* TypeName() const override { return "Counter"; }
    void Update() override { ++count; }
    int count = 0;
};

Routine Blink() {
    for (;;) co_await Seconds(0.25f);
}

struct Resident {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Bench");
    Resident() {
        for (int i = 0; i < kResident; ++i)
            scene->CreateObject("resident")->AddComponent<Counter>();
        engine.RunFrames(2, kStep);
    }
};

// Per frame: `n` objects created with a component and the previous frame's `n` destroyed.
void BM_SpawnAndDestroy(benchmark::State& state) {
    Resident r;
    const int n = static_cast<int>(state.range(0));
    std::vector<SceneObject*> live;
    for (auto _ : state) {
        for (SceneObject* o : live) Destroy(o);
        live.clear();
        for (int i = 0; i < n; ++i) {
            SceneObject* o = r.scene->CreateObject("marker");
            o->AddComponent<Counter>();
            live.push_back(o);
        }
        r.engine.Step(kStep);
    }
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Per frame: 50 panels of 20 children with a component each switched off or back on.
void BM_TogglePanels(benchmark::State& state) {
    Resident r;
    std::vector<SceneObject*> panels;
    for (int p = 0; p < 50; ++p) {
        SceneObject* panel = r.scene->CreateObject("panel");
        for (int c = 0; c < 20; ++c)
            r.scene->CreateObject("item", panel->transform())->AddComponent<Counter>();
        panels.push_back(panel);
    }
    bool on = true;
    for (auto _ : state) {
        on = !on;
        for (SceneObject* p : panels) p->SetActive(on);
        r.engine.Step(kStep);
    }
}
BENCHMARK(BM_TogglePanels)->Unit(benchmark::kMicrosecond);

// Per frame: 100 routines started and the previous frame's 100 stopped.
void BM_RoutineStartStop(benchmark::State& state) {
    Resident r;
    auto* host = r.scene->CreateObject("host")->AddComponent<Counter>();
    std::vector<RoutineHandle> handles;
    for (auto _ : state) {
        for (RoutineHandle& h : handles) host->StopRoutine(h);
        handles.clear();
        for (int i = 0; i < 100; ++i) handles.push_back(host->StartRoutine(Blink()));
        r.engine.Step(kStep);
    }
}
BENCHMARK(BM_RoutineStartStop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peekaro

BENCHMARK_MAIN();
