// The interface's per-frame costs on a gameplay-sized screen: a 60-entry item strip in a
// clipping scroll view under a frame of panels and buttons.
//   RaycastAll      one pointer query (every tap asks it, and the level asks it first)
//   LayoutAndDraw   the layout pass plus submitting every canvas to a render queue
//   DragFrame       a whole engine frame while a finger drags the strip

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace peekaro;

// Each benchmark builds its own Hud before its timing loop. The constructor ends with one engine
// frame, so first-frame work is not measured. The scene pointer comes from the engine's scene list
// and is for use only while engine lives.
struct Hud {
    Engine engine;
    Scene* scene = nullptr;

    // Both anchors share one point, so size is the element's full size and pos its offset from
    // that point of the parent, by default the centre.
    SceneObject* Element(SceneObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        SceneObject* o = scene->CreateObject<RectTransform>("e", parent->transform());
        auto* rt = static_cast<RectTransform*>(o->transform());
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return o;
    }

    Hud() {
        Input::SetScreenSize({1080, 1920});
        scene = engine.scenes().CreateScene("Hud");
        SceneObject* canvas = scene->CreateObject<RectTransform>("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::CanvasScaler>();
        for (int i = 0; i < 12; ++i) {
            SceneObject* b = Element(canvas, {-450.0f + 80 * i, 850}, {70, 70});
            b->AddComponent<ui::Image>();
            b->AddComponent<ui::Button>();
        }
        SceneObject* strip = Element(canvas, {0, 150}, {1080, 260}, {0.5f, 0});
        strip->AddComponent<ui::Image>();
        auto* scroll = strip->AddComponent<ui::ScrollRect>();
        // Starts with zero width; the fitter gives it the row's preferred width, 60 entries of 200
        // plus 59 gaps of 10, or 12590 against a strip of 1080. With the pivot on the left edge it
        // grows to the right.
        SceneObject* content = Element(strip, {0, 0}, {0, 240}, {0, 0.5f});
        static_cast<RectTransform*>(content->transform())->pivot = {0, 0.5f};
        auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
        row->spacing = 10;
        row->childForceExpandWidth = false;
        content->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
        for (int i = 0; i < 60; ++i) {
            SceneObject* entry = Element(content, {0, 0}, {200, 220});
            entry->AddComponent<ui::Image>();
            entry->AddComponent<ui::Button>();
            // Leaves the inner picture out of pointer queries, so the entry's own image takes the
            // hit.
            Element(entry, {0, 0}, {160, 160})->AddComponent<ui::Image>()->raycastTarget = false;
        }
        scroll->content = static_cast<RectTransform*>(content->transform());
        engine.Step(1.0f / 60.0f);
    }
};

void RaycastAll(benchmark::State& state) {
    Hud hud;
    auto& es = ui::EventSystem::Current();
    for (auto _ : state) benchmark::DoNotOptimize(es.RaycastAll({540, 150}));
}
BENCHMARK(RaycastAll);

void LayoutAndDraw(benchmark::State& state) {
    Hud hud;
    RenderQueue queue({1080, 1920});
    for (auto _ : state) {
        ui::EventSystem::Current().Draw(queue);
        benchmark::DoNotOptimize(queue.size());
        // Without this the queue would grow with every iteration and later passes would not be
        // comparable.
        queue.Clear();
    }
}
BENCHMARK(LayoutAndDraw);

void DragFrame(benchmark::State& state) {
    Hud hud;
    // The press is handled in an untimed frame, and no Up follows, so the finger stays down for
    // the whole loop.
    Input::PushPointer({PointerEvent::Kind::Down, 0, {900, 150}});
    hud.engine.Step(1.0f / 60.0f);
    float x = 900, dir = -4;
    for (auto _ : state) {
        x += dir;
        // From 900, x reaches 96 after 201 frames and the direction flips, so the next frame is at
        // 100 again. The other turn comes at 1004, still on the 1080-wide screen.
        if (x < 100 || x > 1000) dir = -dir;
        Input::PushPointer({PointerEvent::Kind::Move, 0, {x, 150}});
        hud.engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(DragFrame);

}  // namespace

BENCHMARK_MAIN();
