/*
 * Base fixture for the interface tests. Its constructor sets the screen size and makes a scene
 * with one canvas object, under which a test builds its tree with Element and Panel. Tap and Drag
 * push one pointer event per frame, so a press, a move and a release are seen apart. The fixture
 * holds plain pointers to what the engine's scene creates and deletes none of them.
 */
#pragma once
// A fresh engine with a 1080 x 1920 screen overlay canvas per test, builders for interface
// elements, and scripted taps and drags that go through Input and real frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace peekaro::testing {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        Input::SetScreenSize({1080, 1920});
        scene = engine.scenes().CreateScene("Ui");
        canvasObject = scene->CreateObject<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<ui::Canvas>();
        scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    }

    // The cast is unchecked: the object must have been created with a RectTransform, as Element
    // does.
    RectTransform* Rt(SceneObject* o) { return static_cast<RectTransform*>(o->transform()); }

    // An element anchored at its parent's centre unless told otherwise.
    SceneObject* Element(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size,
                         Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                         Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = scene->CreateObject<RectTransform>(name, parent->transform());
        RectTransform* rt = Rt(o);
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        // Set last, once the anchors, pivot and size that the position relates to are in place.
        rt->SetAnchoredPosition(position);
        return o;
    }
    ui::Image* Panel(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
        // Returns the image; callers that need the object itself go through sceneObject().
        return Element(name, parent, position, size)->AddComponent<ui::Image>();
    }

    void Step(int frames = 1) {
        // Sixty frames make one second of engine time.
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    void Tap(Vec2 p, int finger = 0) {
        Input::PushPointer({PointerEvent::Kind::Down, finger, p});
        Step();
        Input::PushPointer({PointerEvent::Kind::Up, finger, p});
        Step();
    }
    // Presses at `from`, moves to `to` over `steps` frames, and releases there.
    void Drag(Vec2 from, Vec2 to, int steps, bool release = true, int finger = 0) {
        Input::PushPointer({PointerEvent::Kind::Down, finger, from});
        Step();
        // Starts at 1 because the press already covered `from`, and the last move lands exactly on
        // `to`. With 0 steps nothing moves and the release comes straight at `to`.
        for (int i = 1; i <= steps; ++i) {
            Input::PushPointer(
                {PointerEvent::Kind::Move, finger, Vec2::Lerp(from, to, float(i) / float(steps))});
            Step();
        }
        // Without a release the finger stays down and the caller has to lift it.
        if (release) {
            Input::PushPointer({PointerEvent::Kind::Up, finger, to});
            Step();
        }
    }

    Engine engine;
    Scene* scene = nullptr;
    SceneObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
    ui::CanvasScaler* scaler = nullptr;
};

}  // namespace peekaro::testing
