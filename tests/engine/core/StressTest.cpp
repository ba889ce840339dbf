/*
 * Two randomized tests drive the engine for 300 frames each. In both, a constant seed feeds a
 * small generator, so the sequence of operations repeats from run to run. Each frame makes a batch
 * of random changes through weak references, calls engine.Step once and then compares engine state
 * with what the test's own components recorded. The components report through pointers to locals
 * of the test, which must be set before the first Step. The first test looks at scene lists and
 * Update calls, the second at routines and delayed calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "CoreTestSupport.h"

namespace peekaro::testing {
namespace {

// Counts its Updates per frame so the test can tell nobody was skipped or run twice.
struct Ticker : Component {
    // Starts below the first frame number, 0, so a component's first Update is not taken for a
    // repeat.
    int64_t lastFrame = -1;
    int updatesThisFrame = 0;
    // Shared frame number owned by the test. Update reads it and writes doubled without a null
    // check, so both pointers are assigned right after AddComponent.
    int64_t* frame = nullptr;
    bool* doubled = nullptr;
    void Update() override {
        // The test raises the number only after Step, so meeting the same number again means a
        // second Update within one Step.
        if (lastFrame == *frame) {
            *doubled = true;
        }
        lastFrame = *frame;
        ++updatesThisFrame;
    }
};

// Random creation, destruction, activation, enabling, reparenting (also across scenes) and
// sibling moves over many frames; after every frame the scenes' lists hold exactly the live
// objects and every running, started component updated exactly once.
TEST(CoreStress, RandomChangesKeepListsAndUpdatesConsistent) {
    Engine engine;
    Scene* a = engine.scenes().CreateScene("A");
    Scene* b = engine.scenes().CreateScene("B");
    Scene* scenes[] = {a, b};
    // The unsigned arithmetic wraps at 32 bits by design. The low bits of such a generator repeat
    // quickly, so rnd drops eight of them before the modulo; n must not be zero. From 99 the first
    // state is 1873839200, which gives 7319684 and, for n = 8, operation 4. The list is still
    // empty then, so an object is created instead.
    uint32_t state = 99;
    auto rnd = [&](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    int64_t frame = 0;
    bool doubled = false;
    std::vector<Ref<SceneObject>> objects;
    std::set<SceneObject*> destroyed;
    for (int f = 0; f < 300; ++f) {
        for (int k = 0; k < 12; ++k) {
            // Dropped before picking, so that get() on a chosen entry yields a live object.
            std::erase_if(objects, [](const Ref<SceneObject>& r) { return !r; });
            uint32_t op = rnd(8);
            SceneObject* pick = objects.empty() ? nullptr : objects[rnd(objects.size())].get();
            // Creation takes two of the eight values against one for destruction, and it also
            // steps in when there is nothing to pick.
            if (op <= 1 || !pick) {
                Transform* parent = pick && rnd(2) ? pick->transform() : nullptr;
                // The scene is drawn independently of the parent, so the two may disagree. The
                // checks after the step still require child and parent to share a scene.
                SceneObject* o = scenes[rnd(2)]->CreateObject("o", parent);
                auto* t = o->AddComponent<Ticker>();
                t->frame = &frame;
                t->doubled = &doubled;
                objects.emplace_back(o);
            } else if (op == 2) {
                Destroy(pick);
            } else if (op == 3) {
                pick->SetActive(!pick->activeSelf());
            } else if (op == 4) {
                auto* t = pick->GetComponent<Ticker>();
                t->SetEnabled(!t->enabled());
            } else if (op == 5) {
                // May be pick itself or one of its descendants, so this also exercises the refusal
                // of cycles. One time in three the object becomes a root instead.
                SceneObject* other = objects[rnd(objects.size())].get();
                pick->transform()->SetParent(rnd(3) ? other->transform() : nullptr);
            } else if (op == 6) {
                // Indices 0 to 3 can lie past the last sibling.
                pick->transform()->SetSiblingIndex(static_cast<int>(rnd(4)));
            } else {
                // Applied to the root because pick may be anywhere in a hierarchy.
                DontDestroyOnLoad(pick->transform()->root()->sceneObject());
            }
        }
        // Cleared just before the step, so the counts cover this frame alone.
        for (auto& r : objects)
            if (r) r->GetComponent<Ticker>()->updatesThisFrame = 0;
        engine.Step(1 / 60.0f);
        ASSERT_FALSE(doubled) << "frame " << f;
        size_t listed = 0;
        // Goes through AllScenes rather than the local array, so objects that left A and B are
        // counted too.
        for (Scene* s : engine.scenes().AllScenes()) {
            for (size_t i = 0; i < s->objects().size(); ++i) {
                SceneObject* o = s->objects()[i].get();
                ASSERT_TRUE(o->IsAlive());
                // An object listed by two scenes would fail here for one of them, which keeps the
                // total below meaningful.
                ASSERT_EQ(o->scene(), s);
                if (Transform* p = o->transform()->parent()) {
                    ASSERT_EQ(p->sceneObject()->scene(), s);
                }
            }
            listed += s->objects().size();
        }
        size_t live = 0;
        for (auto& r : objects) {
            if (!r) continue;
            ++live;
            auto* t = r->GetComponent<Ticker>();
            // Nothing changes during the frame, so whoever runs updates exactly once.
            EXPECT_EQ(t->updatesThisFrame, t->isActiveAndEnabled() ? 1 : 0) << "frame " << f;
        }
        // A leftover list entry makes listed too large; an object dropped from its list makes it
        // too small.
        ASSERT_EQ(listed, live) << "frame " << f;
        ++frame;
    }
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

// Routines that wait on each other's handles, on time and on frames, with delayed calls, while
// their owners are switched off, destroyed and moved at random: nothing dangles (run under the
// address sanitizer) and no routine outlives its owner's activity.
struct Waiter : Component {
    RoutineHandle own;
    int* resumedAfterStop = nullptr;
    // The handle is passed by value and so lives in the coroutine's own frame, even if the waiter
    // it came from is destroyed. The loop never returns, so a routine ends only by being stopped.
    Routine Loop(RoutineHandle other, int mode) {
        for (;;) {
            // Runs at the start and after every full pass, so a body entered while its owner is
            // inactive is counted.
            if (!isActiveAndEnabled()) ++*resumedAfterStop;
            if (mode == 0) co_await NextFrame();
            if (mode == 1) co_await Seconds(0.05f);
            if (mode == 2) co_await other;
            if (mode == 3) co_await EndOfFrame();
            // Guarantees a suspension per pass in mode 2, even if awaiting an empty or finished
            // handle returns at once; otherwise the loop could spin forever.
            if (mode == 2) co_await NextFrame();
        }
    }
};

TEST(CoreStress, RoutinesAndDelayedCallsAcrossRandomOwnerChanges) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("S");
    uint32_t state = 7;
    auto rnd = [&](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    int resumedAfterStop = 0, calls = 0;
    std::vector<Ref<Waiter>> waiters;
    for (int f = 0; f < 300; ++f) {
        for (int k = 0; k < 8; ++k) {
            std::erase_if(waiters, [](const Ref<Waiter>& r) { return !r; });
            Waiter* pick = waiters.empty() ? nullptr : waiters[rnd(waiters.size())].get();
            switch (rnd(6)) {
                case 0:
                case 1: {
                    Transform* parent = pick && rnd(2) ? pick->transform() : nullptr;
                    auto* w = scene->CreateObject("w", parent)->AddComponent<Waiter>();
                    w->resumedAfterStop = &resumedAfterStop;
                    // A new waiter can wait only on a routine that already exists, so the waits
                    // form chains from newer to older and never a circle.
                    RoutineHandle other = pick ? pick->own : RoutineHandle{};
                    w->own = w->StartRoutine(w->Loop(other, static_cast<int>(rnd(4))));
                    // Delays run from 0 to 0.08 s, about five frames, leaving time for the owner
                    // to change before the call is due.
                    w->Invoke(
                        "call", [&calls] { ++calls; }, 0.02f * static_cast<float>(rnd(5)));
                    waiters.emplace_back(w);
                    break;
                }
                case 2:
                    // Destroys either the component alone or its whole object. The cast gives both
                    // branches a common pointer type.
                    if (pick) Destroy(rnd(2) ? static_cast<Object*>(pick) : pick->sceneObject());
                    break;
                case 3:
                    if (pick) pick->sceneObject()->SetActive(!pick->sceneObject()->activeSelf());
                    break;
                case 4:
                    if (pick) {
                        pick->SetEnabled(!pick->enabled());
                        // Switching off ends the routine, so a waiter that is active again needs a
                        // new one. This one waits on time and gets an empty handle.
                        if (pick->isActiveAndEnabled() && !pick->own.IsRunning())
                            pick->own = pick->StartRoutine(pick->Loop({}, 1));
                    }
                    break;
                default:
                    // The handle may belong to a different waiter than the one asked to stop it.
                    if (pick && !waiters.empty())
                        pick->StopRoutine(waiters[rnd(waiters.size())]->own);
            }
        }
        engine.Step(1 / 60.0f);
        for (auto& w : waiters)
            if (w && !w->isActiveAndEnabled()) {
                // Checked after the step for every surviving waiter that is inactive, whether
                // through itself, its object or a parent.
                EXPECT_FALSE(w->own.IsRunning());
                EXPECT_FALSE(w->IsInvoking());
            }
    }
    EXPECT_EQ(resumedAfterStop, 0);
    // Shows that some delayed calls did run, so the checks above did not pass merely because
    // nothing was scheduled.
    EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace peekaro::testing
