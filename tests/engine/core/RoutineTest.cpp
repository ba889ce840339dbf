/*
 * Exercises coroutines owned by a component: StartRoutine runs a Routine up to its first wait,
 * later frames resume it, and it ends by finishing, by being stopped, by an exception or when its
 * owner is switched off or destroyed. The waits covered are NextFrame, Seconds, RealSeconds,
 * Until, EndOfFrame, a nested Routine and the handle of another routine. Routines report through
 * pointers to the test's variables, and Tracked locals count the coroutine frames that are alive,
 * so a count back at 0 proves that a stopped routine was really freed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace peekaro::testing {
namespace {

class Routines : public EngineTest {
  protected:
    struct Host : Component {
        const char* TypeName() const override { return "Host"; }
    };
    Host* host = scene->CreateObject("Host")->AddComponent<Host>();
};

// Makes n waits and n + 1 entries: n = 2 gives "s0", "s1", "s.end", and n = 0 ends without
// waiting. The label is taken by value because the coroutine outlives the call that made it.
Routine Steps(Calls* calls, std::string label, int n) {
    for (int i = 0; i < n; ++i) {
        calls->push_back(label + std::to_string(i));
        co_await NextFrame();
    }
    calls->push_back(label + ".end");
}

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    calls.clear();
    RoutineHandle h = host->StartRoutine(Steps(&calls, "s", 2));
    EXPECT_EQ(calls, (Calls{"s0"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"s0", "s1"}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"s0", "s1", "s.end"}));
    EXPECT_FALSE(h.IsRunning());
    // A routine that ran to its end leaves the handle set but not running; StopRoutine, in
    // contrast, empties the handle it is given.
    EXPECT_FALSE(h.empty());
}

TEST_F(Routines, StartedDuringUpdateResumesOnTheNextFrame) {
    struct Starter : Component {
        Calls* calls;
        bool once = false;
        void Update() override {
            if (once) return;
            once = true;
            // Routines resume after Update within a frame, so this one could be resumed in the
            // frame that started it. It must not be: NextFrame means the following frame.
            StartRoutine(Steps(calls, "u", 1));
        }
    };
    calls.clear();
    scene->CreateObject("S")->AddComponent<Starter>()->calls = &calls;
    Frames(1);
    EXPECT_EQ(calls, (Calls{"u0"}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"u0", "u.end"}));
}

Routine WaitThenMark(bool* flag, float seconds, bool real) {
    if (real)
        co_await RealSeconds(seconds);
    else
        co_await Seconds(seconds);
    *flag = true;
}

TEST_F(Routines, SecondsUseGameTimeAndRealSecondsUnscaledTime) {
    // With 0.5 s to wait, game time at scale 2 gains 2/60 s a frame and needs 15 frames, and at
    // scale 0 it stands still. Real time needs 30 frames at each scale.
    struct Case {
        bool real;
        float timeScale;
        int framesToResume;  // -1: never within the test
    } cases[] = {{false, 1, 30}, {true, 1, 30},  {false, 0, -1},
                 {true, 0, 30},  {false, 2, 15}, {true, 2, 30}};
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "real=" << c.real << " scale=" << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        host->StartRoutine(WaitThenMark(&done, 0.5f, c.real));
        int frames = 0;
        while (!done && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(done ? frames : -1, c.framesToResume);
        Time::SetTimeScale(1);
        // The case at scale 0 leaves a routine waiting with a pointer to this pass's `done`, so it
        // must be stopped before that variable goes out of scope.
        host->StopAllRoutines();
    }
}

TEST_F(Routines, SecondsZeroResumesOnTheNextFrame) {
    bool done = false;
    struct Starter : Component {
        bool* done;
        bool once = false;
        void Update() override {
            if (once) return;
            once = true;
            StartRoutine(WaitThenMark(done, 0, false));
        }
    };
    scene->CreateObject("S")->AddComponent<Starter>()->done = &done;
    Frames(1);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, NegativeTimeScaleIsTakenAsZero) {
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(1);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1 / 60.0f);
}

TEST_F(Routines, EndOfFrameAndUntil) {
    calls.clear();
    int counter = 0;
    // Captures nothing and takes pointers as parameters: parameters are copied into the coroutine
    // frame, whereas captures stay in the lambda object, which must then outlive the routine.
    auto routine = [](Calls* calls, int* counter) -> Routine {
        co_await Until([counter] { return *counter >= 3; });
        calls->push_back("until");
        co_await EndOfFrame();
        calls->push_back("end");
    };
    host->StartRoutine(routine(&calls, &counter));
    engine.AddFrameHook(FramePhase::Input, [&] { ++counter; });
    engine.AddFrameHook(FramePhase::Render, [&] { calls.push_back("render"); });
    Frames(3);
    // The input hook brings the counter to 3 early in frame 3, so Until resumes before that
    // frame's render, and the EndOfFrame wait that follows is over in the same frame, after
    // render.
    EXPECT_EQ(calls, (Calls{"render", "render", "until", "render", "end"}));
}

TEST_F(Routines, UntilThatAlreadyHoldsDoesNotSuspend) {
    bool done = false;
    auto routine = [](bool* done) -> Routine {
        // The condition is tested before suspending, so the routine finishes inside StartRoutine.
        co_await Until([] { return true; });
        *done = true;
    };
    host->StartRoutine(routine(&done));
    EXPECT_TRUE(done);
}

// The form Routine.h asks for inside loops: every capture is released exactly once.
TEST_F(Routines, NamedUntilInALoopReleasesItsCapturesOnce) {
    auto token = std::make_shared<int>(0);
    int passes = 0;
    auto routine = [](std::shared_ptr<int> token, int* passes) -> Routine {
        for (int i = 0; i < 4; ++i) {
            // A new Until in each pass, each with its own copy of the shared pointer. A copy
            // leaked or released twice would spoil the use count checked at the end.
            const Until turn([token, i] { return *token > i; });
            co_await turn;
            ++*passes;
        }
    };
    host->StartRoutine(routine(token, &passes));
    // Each frame raises the value by one and lets one pass through: 1 > 0 in the first, 2 > 1 in
    // the second. Four frames do the work, the rest show that nothing follows.
    for (int f = 0; f < 8; ++f) {
        ++*token;
        Frames(1);
    }
    EXPECT_EQ(passes, 4);
    // The routine has ended, and with it its copy; nothing was released twice.
    EXPECT_EQ(token.use_count(), 1);
}

Routine Child(Calls* calls, int frames) {
    calls->push_back("child.begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    calls->push_back("child.end");
}

Routine Parent(Calls* calls, int frames) {
    calls->push_back("parent.begin");
    co_await Child(calls, frames);
    calls->push_back("parent.after");
    // A child without waits ends at once, so the parent goes on without losing a frame.
    co_await Child(calls, 0);
    calls->push_back("parent.end");
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndParentResumesWhenItEnds) {
    calls.clear();
    RoutineHandle h = host->StartRoutine(Parent(&calls, 2));
    EXPECT_EQ(calls, (Calls{"parent.begin", "child.begin"}));
    Frames(1);
    // The child has used up the first of its two waits; nothing is written until the second is
    // over.
    EXPECT_EQ(calls.size(), 2u);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"parent.begin", "child.begin", "child.end", "parent.after",
                            "child.begin", "child.end", "parent.end"}));
    EXPECT_FALSE(h.IsRunning());
}

// Counts its living instances through a pointer. As a local of a coroutine it lives as long as the
// coroutine frame, even when the routine never reaches its end.
struct Tracked {
    int* alive;
    explicit Tracked(int* a) : alive(a) { ++*alive; }
    ~Tracked() { --*alive; }
};

// Never finishes by itself, so its local can only go away when the routine is stopped from
// outside.
Routine HoldsLocal(int* alive) {
    Tracked t(alive);
    for (;;) co_await NextFrame();
}

Routine ParentHolding(int* alive) {
    Tracked t(alive);
    co_await HoldsLocal(alive);
}

TEST_F(Routines, StoppingDestroysTheFrameAndNestedFrames) {
    int alive = 0;
    RoutineHandle h = host->StartRoutine(ParentHolding(&alive));
    // One Tracked in the parent's frame and one in the nested frame; stopping the outer handle
    // must free both.
    EXPECT_EQ(alive, 2);
    Frames(2);
    host->StopRoutine(h);
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(alive, 0);
}

TEST_F(Routines, DisablingOrDeactivatingTheOwnerStopsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Host*)> off;
    } cases[] = {
        {"disable", [](Host* h) { h->SetEnabled(false); }},
        {"deactivate", [](Host* h) { h->sceneObject()->SetActive(false); }},
        {"deactivate parent",
         [](Host* h) { h->transform()->parent()->sceneObject()->SetActive(false); }},
        {"destroy", [](Host* h) { Destroy(h->sceneObject()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = scene->CreateObject("P");
        auto* h = scene->CreateObject("C", parent->transform())->AddComponent<Host>();
        int alive = 0;
        // The handle must stay usable after its owner is gone: in the "destroy" case it is asked
        // below whether it is running once the component has been freed.
        RoutineHandle r = h->StartRoutine(HoldsLocal(&alive));
        bool invoked = false;
        h->Invoke(
            "later", [&] { invoked = true; }, 0.1f);
        c.off(h);
        // Ten frames are more than the 6 that the 0.1 s call needs, so an Invoke that survived
        // would have fired.
        Frames(10);
        EXPECT_EQ(alive, 0);
        EXPECT_FALSE(r.IsRunning());
        EXPECT_FALSE(invoked);
    }
}

TEST_F(Routines, StartingOnAnInactiveComponentIsRefused) {
    log::Capture capture;
    host->SetEnabled(false);
    int alive = 0;
    RoutineHandle h = host->StartRoutine(HoldsLocal(&alive));
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Host: cannot start a routine"));
}

Routine WaitFor(Calls* calls, RoutineHandle other) {
    co_await other;
    calls->push_back("waiter.resumed");
}

TEST_F(Routines, AwaitingAHandleResumesWhenThatRoutineEndsIsStoppedOrItsOwnerDies) {
    enum How { Ends, Stopped, OwnerDestroyed };
    for (How how : {Ends, Stopped, OwnerDestroyed}) {
        SCOPED_TRACE(how);
        calls.clear();
        auto* other = scene->CreateObject("Other")->AddComponent<Host>();
        // Two steps end the target in frame 2, after the check that the waiter still waits. With
        // 100 steps it cannot end by itself during the test, so only the stop or the owner's death
        // can wake the waiter.
        RoutineHandle target = other->StartRoutine(Steps(&calls, "t", how == Ends ? 2 : 100));
        RoutineHandle waiter = host->StartRoutine(WaitFor(&calls, target));
        Frames(1);
        EXPECT_TRUE(waiter.IsRunning());
        if (how == Stopped) other->StopRoutine(target);
        if (how == OwnerDestroyed) Destroy(other->sceneObject());
        Frames(3);
        EXPECT_FALSE(waiter.IsRunning());
        EXPECT_EQ(calls.back(), "waiter.resumed");
        // Exactly one entry: stopping a routine and destroying its owner must not wake the waiter
        // twice.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "waiter.resumed"), 1);
    }
}

TEST_F(Routines, AwaitingAnEndedHandleGoesOnAtOnce) {
    calls.clear();
    RoutineHandle done = host->StartRoutine(Steps(&calls, "d", 0));
    EXPECT_FALSE(done.IsRunning());
    host->StartRoutine(WaitFor(&calls, done));
    EXPECT_EQ(calls.back(), "waiter.resumed");
}

TEST_F(Routines, StoppedFromInsideAnotherRoutine) {
    int alive = 0;
    RoutineHandle victim = host->StartRoutine(HoldsLocal(&alive));
    // Takes the handle by pointer because StopRoutine empties the handle it is given, and the test
    // checks its own variable afterwards.
    auto killer = [](Host* host, RoutineHandle* victim) -> Routine {
        co_await NextFrame();
        host->StopRoutine(*victim);
    };
    host->StartRoutine(killer(host, &victim));
    Frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(victim.empty());
}

TEST_F(Routines, StoppedFromInsideItself) {
    struct Self : Component {
        RoutineHandle handle;
        int* alive;
        int* after;
        Routine Run() {
            Tracked t(alive);
            co_await NextFrame();
            // The running coroutine cannot be freed under its own feet. The stop is noted, the
            // body goes on to its next wait, and only there is the frame destroyed.
            StopRoutine(handle);
            ++*after;  // runs on to the next wait
            co_await NextFrame();
            ++*after;
        }
    };
    int alive = 0, after = 0;
    auto* s = scene->CreateObject("S")->AddComponent<Self>();
    s->alive = &alive;
    s->after = &after;
    s->handle = s->StartRoutine(s->Run());
    // StopRoutine(handle) empties the member, so a copy is needed to ask about the routine
    // afterwards.
    RoutineHandle copy = s->handle;
    Frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(copy.IsRunning());
    Frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(Routines, OwnerDeactivatingItselfFromItsRoutine) {
    int alive = 0;
    auto routine = [](Host* host, int* alive) -> Routine {
        Tracked t(alive);
        co_await NextFrame();
        // Deactivating stops the owner's routines, this one included, while it runs; as with a
        // direct stop, its frame must last until the next wait.
        host->sceneObject()->SetActive(false);
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its owner was deactivated";
    };
    host->StartRoutine(routine(host, &alive));
    Frames(3);
    EXPECT_EQ(alive, 0);
}

TEST_F(Routines, StopAllRoutinesEndsEveryRoutineOfTheOwner) {
    int alive = 0;
    RoutineHandle a = host->StartRoutine(HoldsLocal(&alive));
    RoutineHandle b = host->StartRoutine(ParentHolding(&alive));
    EXPECT_EQ(alive, 3);
    host->StopAllRoutines();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(Routines, ExceptionIsLoggedWithTheOwnerAndEndsTheWholeRoutine) {
    log::Capture capture;
    calls.clear();
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad state");
    };
    // Receives the throwing lambda as a parameter, so that it is kept in the parent's own frame
    // while the child runs. The exception ends the parent as well, without reaching the line after
    // the await.
    auto parent = [](Calls* calls, decltype(thrower) t) -> Routine {
        co_await t();
        calls->push_back("parent continued");
    };
    RoutineHandle h = host->StartRoutine(parent(&calls, thrower));
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Routine of Host ended by an exception: bad state"));
}

}  // namespace
}  // namespace peekaro::testing
