// Point query over 5,000 colliders: the physics world's broadphase against a linear scan of the
// same rectangles, both answering "which box under this point is on top".

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace peekaro {
namespace {

constexpr int kColliders = 5000;
constexpr float kArea = 2000.0f;  // world units on a side
constexpr int kPoints = 1024;

struct Field {
    struct Box {
        Rect rect;
        float z;
    };
    std::vector<Box> boxes;
    std::vector<Vec2> points;

    Field() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(0.0f, kArea);
        std::uniform_real_distribution<float> size(2.0f, 40.0f);
        std::uniform_real_distribution<float> depth(-10.0f, 10.0f);
        for (int i = 0; i < kColliders; ++i) {
            float w = size(rng), h = size(rng);
            boxes.push_back({{pos(rng) - w / 2, pos(rng) - h / 2, w, h}, depth(rng)});
        }
        for (int i = 0; i < kPoints; ++i) points.push_back({pos(rng), pos(rng)});
    }
};

const Field& TheField() {
    static Field field;
    return field;
}

// The same boxes as colliders in a running scene.
struct World {
    Engine engine;
    std::vector<BoxCollider2D*> colliders;
    World() {
        Scene* scene = engine.scenes().CreateScene("Bench");
        for (const Field::Box& b : TheField().boxes) {
            SceneObject* o = scene->CreateObject("box");
            o->transform()->SetPosition({b.rect.center().x, b.rect.center().y, b.z});
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = {b.rect.width, b.rect.height};
            colliders.push_back(box);
        }
        engine.RunFrames(1);
    }
};

void BM_Physics2DOverlapPoint(benchmark::State& state) {
    World world;
    const auto& points = TheField().points;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        Collider2D* hit = Physics2D::OverlapPoint(points[i++ % points.size()]);
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics2DOverlapPoint);

// The query right after one collider moved: the sync has to look at every transform.
void BM_Physics2DOverlapPointAfterAMove(benchmark::State& state) {
    World world;
    const auto& points = TheField().points;
    size_t i = 0;
    for (auto _ : state) {
        Transform* t = world.colliders[i % world.colliders.size()]->transform();
        Vec3 p = t->position();
        t->SetPosition({p.x + 0.001f, p.y, p.z});
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(points[i++ % points.size()]));
    }
}
BENCHMARK(BM_Physics2DOverlapPointAfterAMove);

// What the physics costs a frame with 5,000 colliders at rest: the field check and the contact
// update of the frame hook.
void BM_FrameWithColliders(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithColliders);

void BM_LinearScanOfRectangles(benchmark::State& state) {
    const auto& boxes = TheField().boxes;
    const auto& points = TheField().points;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        Vec2 p = points[i++ % points.size()];
        const Field::Box* best = nullptr;
        for (const Field::Box& b : boxes)
            if (b.rect.Contains(p) && (!best || b.z <= best->z)) best = &b;
        hits += best != nullptr;
        benchmark::DoNotOptimize(best);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LinearScanOfRectangles);

}  // namespace
}  // namespace peekaro

BENCHMARK_MAIN();
