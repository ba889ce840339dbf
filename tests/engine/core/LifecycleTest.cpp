/*
 * Pins down when components receive Awake, OnEnable, Start, the update calls, OnDisable and
 * OnDestroy. Recorder components append strings such as "a.Awake" to the shared `calls` list,
 * which the tests clear at the point of interest and then compare with an exact sequence.
 * Switching objects or components on and off calls back at once, inside the setter; Start and the
 * updates need a frame, and Destroy only takes effect at the end of one. So a test that expects a
 * Start or a destruction must call Frames first.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace peekaro::testing {
namespace {

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AddedAtRunTimeAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    calls.clear();
    SceneObject* o = scene->CreateObject("A");
    auto* r = o->AddComponent<Recorder>(&calls, "a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    // Recorder counts its updates in any case, but writes them to `calls` only with this flag,
    // which keeps the other tests' expected lists short.
    r->recordUpdates = true;
    Frames(2);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                            "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationChangesGiveOnEnableAndOnDisableButAwakeAndStartOnce) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*, Recorder*)> off, on;
    } cases[] = {
        {"object", [](SceneObject* o, Recorder*) { o->SetActive(false); },
         [](SceneObject* o, Recorder*) { o->SetActive(true); }},
        {"component", [](SceneObject*, Recorder* r) { r->SetEnabled(false); },
         [](SceneObject*, Recorder* r) { r->SetEnabled(true); }},
        {"parent",
         [](SceneObject* o, Recorder*) {
             o->transform()->parent()->sceneObject()->SetActive(false);
         },
         [](SceneObject* o, Recorder*) {
             o->transform()->parent()->sceneObject()->SetActive(true);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay in the scene and keep updating; they add nothing to
        // `calls` because their recordUpdates is not set.
        calls.clear();
        SceneObject* parent = scene->CreateObject("P");
        SceneObject* o = scene->CreateObject("A", parent->transform());
        auto* r = o->AddComponent<Recorder>(&calls, "a");
        Frames(1);
        c.off(o, r);
        EXPECT_FALSE(r->isActiveAndEnabled());
        Frames(1);
        // The count is taken after one frame spent switched off and compared after a second one.
        // The final count of 2 then covers the first frame and the one after switching on again.
        int updatesWhileOff = r->updates;
        Frames(1);
        EXPECT_EQ(r->updates, updatesWhileOff);
        // On, off and on again within one frame: the changes are not merged, so each gives its own
        // callback, and Start is not repeated.
        c.on(o, r);
        c.off(o, r);
        c.on(o, r);
        Frames(1);
        EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable",
                                "a.OnDisable", "a.OnEnable"}));
        EXPECT_EQ(r->updates, 2);
    }
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenFirstActivated) {
    calls.clear();
    SceneObject* o = scene->CreateObject("A");
    // Has to come before AddComponent, which on an active object would call Awake and OnEnable
    // straight away.
    o->SetActive(false);
    o->AddComponent<Recorder>(&calls, "a");
    Frames(2);
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesWithItsActiveObjectButIsNotEnabled) {
    calls.clear();
    SceneObject* o = scene->CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&calls, "a");
    // Awake depends on the object being active, OnEnable on the component being enabled as well.
    // With the object still inactive, this call triggers nothing by itself.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndTheirActiveInHierarchy) {
    calls.clear();
    SceneObject* p = scene->CreateObject("P");
    SceneObject* c = scene->CreateObject("C", p->transform());
    SceneObject* g = scene->CreateObject("G", c->transform());
    p->AddComponent<Recorder>(&calls, "p");
    g->AddComponent<Recorder>(&calls, "g");
    calls.clear();
    p->SetActive(false);
    // activeSelf is the object's own switch and stays true; activeInHierarchy also needs every
    // ancestor to be on, so it turns false for the child and the grandchild alike.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "g.OnDisable"}));
    // A child switched off on its own stays off when the parent comes back.
    c->SetActive(false);
    calls.clear();
    p->SetActive(true);
    // No "g.OnEnable" here: G is on itself, but C between it and P is now off.
    EXPECT_EQ(calls, (Calls{"p.OnEnable"}));
    EXPECT_FALSE(g->activeInHierarchy());
}

// Creates one recorded object from inside its first Update, to show what a component born in the
// middle of the update pass still receives in that frame.
class Spawner : public Component {
  public:
    // This pointer and `scene` have no initial value. Update uses both, so they must be set
    // between AddComponent and the first frame.
    Calls* calls;
    Scene* scene;
    bool spawned = false;
    Recorder* child = nullptr;
    void Update() override {
        if (spawned) return;
        spawned = true;
        child = scene->CreateObject("Late")->AddComponent<Recorder>(calls, "late");
        child->recordUpdates = true;
    }
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    calls.clear();
    auto* s = scene->CreateObject("S")->AddComponent<Spawner>();
    s->calls = &calls;
    s->scene = scene;
    // The new component wakes during this frame's Update phase, yet it gets no LateUpdate in the
    // same frame: LateUpdate waits until Start has run.
    Frames(1);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                            "late.LateUpdate"}));
}

// Switches off or destroys another component from inside the update pass, once for each time
// `target` is set.
class Disabler : public Component {
  public:
    Component* target = nullptr;
    bool destroy = false;
    void Update() override {
        if (!target) return;
        if (destroy)
            Destroy(target);
        else
            target->SetEnabled(false);
        // Cleared after use because a destroyed target is freed at the end of the frame, and the
        // next Update would otherwise touch freed memory.
        target = nullptr;
    }
};

TEST_F(Lifecycle, ComponentDisabledOrDestroyedDuringThePassIsSkipped) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        calls.clear();
        // The disabler is created first, so it updates before its victim.
        auto* d = scene->CreateObject("D")->AddComponent<Disabler>();
        auto* victim = scene->CreateObject("V")->AddComponent<Recorder>(&calls, "v");
        Frames(1);
        EXPECT_EQ(victim->updates, 1);
        d->target = victim;
        d->destroy = destroy;
        Frames(1);
        // A destroyed victim no longer exists at this point, so its counter cannot be read; only
        // the strings it left in `calls` can be checked.
        if (!destroy)
            EXPECT_EQ(victim->updates, 1);
        else
            EXPECT_EQ(calls.back(), "v.OnDestroy");
    }
}

TEST_F(Lifecycle, UpdateRunsInCreationOrderAlsoAfterReenabling) {
    calls.clear();
    std::vector<Recorder*> rs;
    for (const char* n : {"a", "b", "c"}) {
        rs.push_back(scene->CreateObject(n)->AddComponent<Recorder>(&calls, n));
        rs.back()->recordUpdates = true;
    }
    Frames(1);
    // Switching off and on must give "a" its old place back. If enabling appended it to the end of
    // the update list, the order would become b, c, a.
    rs[0]->SetEnabled(false);
    rs[0]->SetEnabled(true);
    calls.clear();
    Frames(1);
    // The update pass finishes for every component before the first LateUpdate, so the two kinds
    // of call are not interleaved.
    EXPECT_EQ(calls, (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                            "c.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsEmpty) {
    calls.clear();
    SceneObject* p = scene->CreateObject("P");
    SceneObject* c = scene->CreateObject("C", p->transform());
    p->AddComponent<Recorder>(&calls, "p");
    auto* cr = c->AddComponent<Recorder>(&calls, "c");
    Ref<SceneObject> pref(p), cref(c);
    Ref<Recorder> crRef(cr);
    Frames(1);
    calls.clear();
    // Only marks the object: until the frame ends its Refs hold, it can be found by name and no
    // callback has run.
    Destroy(p);
    Destroy(p);  // twice is harmless
    EXPECT_TRUE(pref);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene->FindObject("C"), c);
    Frames(1);
    // The whole subtree is disabled first, parent before child, and only then does the first
    // OnDestroy run, so an OnDestroy sees no sibling or child that is still enabled.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(crRef);
    EXPECT_EQ(scene->FindObject("C"), nullptr);
    EXPECT_TRUE(scene->objects().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    calls.clear();
    SceneObject* o = scene->CreateObject("O");
    auto* a = o->AddComponent<Recorder>(&calls, "a");
    o->AddComponent<Recorder>(&calls, "b");
    Ref<Recorder> aref(a);
    calls.clear();
    Destroy(a);
    Frames(1);
    // Destroy was asked for before the first frame, so "a" gets no Start, while "b" starts as
    // usual. Having been awake and enabled, "a" still gets OnDisable and OnDestroy.
    EXPECT_EQ(calls, (Calls{"b.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(aref);
    EXPECT_EQ(o->components().size(), 2u);  // the transform and b
    EXPECT_TRUE(o->IsAlive());
}

TEST_F(Lifecycle, TheTransformCannotBeDestroyedAlone) {
    log::Capture capture;
    SceneObject* o = scene->CreateObject("O");
    Destroy(o->transform());
    Frames(1);
    EXPECT_TRUE(o->IsAlive());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be destroyed on its own"));
}

TEST_F(Lifecycle, NeverActiveObjectGetsNoOnDestroy) {
    calls.clear();
    SceneObject* o = scene->CreateObject("O");
    o->SetActive(false);
    o->AddComponent<Recorder>(&calls, "o");
    // OnDestroy is the counterpart of Awake: a component that never woke gets neither OnDisable
    // nor OnDestroy.
    Destroy(o);
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Lifecycle, ApplicationEventsReachRunningComponents) {
    struct App : Component {
        Calls* calls;
        void OnApplicationPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { calls->push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { calls->push_back("quit"); }
    };
    calls.clear();
    scene->CreateObject("A")->AddComponent<App>()->calls = &calls;
    auto* off = scene->CreateObject("B")->AddComponent<App>();
    off->calls = &calls;
    // The disabled component writes to the same list, so an event that reached it as well would
    // show up twice.
    off->SetEnabled(false);
    // Events are delivered inside these engine calls; no frame is stepped in this test.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocused(false);
    EXPECT_FALSE(engine.quitRequested());
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(calls, (Calls{"pause", "resume", "blur", "quit"}));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    // Created before the recorder and so updated first, which makes the recorder's count proof
    // that the pass went on after the exception. The type name it returns is the one that appears
    // in the log line.
    struct Thrower : Component {
        const char* TypeName() const override { return "Thrower"; }
        void Update() override { throw std::runtime_error("boom"); }
    };
    log::Capture capture;
    calls.clear();
    scene->CreateObject("T")->AddComponent<Thrower>();
    auto* r = scene->CreateObject("R")->AddComponent<Recorder>(&calls, "r");
    Frames(1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Thrower.Update threw: boom"));
}

TEST_F(Lifecycle, EngineShutdownDisablesAndDestroysEverything) {
    calls.clear();
    {
        // Becomes the current engine while it lives. Its destructor, at the closing brace, shuts
        // the scenes down and makes the outer engine current again.
        Engine inner;
        Scene* s = inner.scenes().CreateScene("Inner");
        s->CreateObject("A")->AddComponent<Recorder>(&calls, "a");
        SceneObject* keep = s->CreateObject("K");
        keep->AddComponent<Recorder>(&calls, "k");
        DontDestroyOnLoad(keep);
        inner.Step(1 / 60.0f);
        calls.clear();
    }
    // Ordinary scenes go before the persistent one that holds K, and each is disabled and
    // destroyed completely before the next, hence a.OnDestroy before k.OnDisable.
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(&Engine::Current(), &engine);  // the outer engine is current again
}

TEST_F(Lifecycle, FramePhasesRunInOrder) {
    calls.clear();
    struct Phases : Component {
        Calls* calls;
        void Start() override { calls->push_back("Start"); }
        void Update() override { calls->push_back("Update"); }
        void LateUpdate() override {
            calls->push_back("LateUpdate");
            // Asked for in LateUpdate, yet render and the end-of-frame routine still run before
            // OnDestroy, which shows that the cleanup is the last step of the frame.
            Destroy(sceneObject());
        }
        Routine Frame() {
            co_await NextFrame();
            calls->push_back("routine");
        }
        Routine End() {
            co_await EndOfFrame();
            calls->push_back("endOfFrame");
        }
        void OnDestroy() override { calls->push_back("OnDestroy"); }
    };
    auto* p = scene->CreateObject("P")->AddComponent<Phases>();
    p->calls = &calls;
    engine.AddFrameHook(FramePhase::Input, [&] { calls.push_back("input"); });
    engine.AddFrameHook(FramePhase::Tweens, [&] { calls.push_back("tweens"); });
    engine.AddFrameHook(FramePhase::Render, [&] { calls.push_back("render"); });
    // Both routines run to their first wait here, before the frame. So the NextFrame wait is over
    // in frame 1, between Update and the delayed calls.
    p->StartRoutine(p->Frame());
    p->StartRoutine(p->End());
    p->Invoke(
        "call", [&] { calls.push_back("invoke"); }, 0);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"input", "Start", "Update", "routine", "invoke", "tweens", "LateUpdate",
                            "render", "endOfFrame", "OnDestroy"}));
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(Lifecycle, FrameHooksCanBeRemovedAlsoFromInsideOne) {
    int a = 0, b = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it only when a frame
    // runs, after AddFrameHook has returned the id.
    ListenerId idA = 0;
    idA = engine.AddFrameHook(FramePhase::Tweens, [&] {
        ++a;
        // The hook goes on using its captures after removing itself, so a removed hook has to stay
        // intact until it returns.
        engine.RemoveFrameHook(idA);
        engine.AddFrameHook(FramePhase::Tweens, [&] { ++b; });
    });
    Frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // added during frame 1, runs from frame 2
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

// Many objects destroyed in one frame, some by the OnDestroy of others, all freed at its end.
TEST_F(Lifecycle, ManyDestroysInOneFrameAndDestroyCalledFromOnDestroy) {
    // Passes destruction on: its OnDestroy asks for the destruction of the next object, while the
    // engine is already working through the frame's requests.
    struct Chain : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override {
            if (next) Destroy(next);
        }
    };
    std::vector<Ref<SceneObject>> refs;
    SceneObject* survivor = scene->CreateObject("Survivor");
    SceneObject* previous = nullptr;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = scene->CreateObject("O" + std::to_string(i));
        o->AddComponent<Chain>();
        // Links O0 to O1 and so on up to O49, so that the single Destroy(refs[0]) below must bring
        // down all 50.
        if (previous) previous->GetComponent<Chain>()->next = o;
        previous = o;
        refs.emplace_back(o);
    }
    Frames(1);
    Destroy(refs[0].get());
    // One frame has to be enough: the cleanup must take up requests made during the cleanup until
    // none are left, or only the start of the chain would be gone.
    Frames(1);
    for (auto& r : refs) EXPECT_FALSE(r);
    ASSERT_EQ(scene->objects().size(), 1u);
    EXPECT_EQ(scene->objects()[0].get(), survivor);
    EXPECT_EQ(scene->GetRootObjects(), (std::vector<SceneObject*>{survivor}));
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(Lifecycle, CallbacksFollowTheHierarchyDepthFirst) {
    SceneObject* p = scene->CreateObject("P");
    SceneObject* a = scene->CreateObject("A", p->transform());
    SceneObject* b = scene->CreateObject("B", p->transform());
    SceneObject* a1 = scene->CreateObject("A1", a->transform());
    // Components added in an order unlike the hierarchy's.
    b->AddComponent<Recorder>(&calls, "b");
    a1->AddComponent<Recorder>(&calls, "a1");
    a->AddComponent<Recorder>(&calls, "a");
    p->AddComponent<Recorder>(&calls, "p");
    calls.clear();
    p->SetActive(false);
    // Depth first, parent before children, siblings in order: A1 comes before B because it lies
    // under A. The order in which components were added, b, a1, a, p, plays no part.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
    calls.clear();
    p->SetActive(true);
    Destroy(p);
    Frames(1);
    // Destroyed before their first frame: no Start.
    EXPECT_EQ(calls, (Calls{"p.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable", "p.OnDisable",
                            "a.OnDisable", "a1.OnDisable", "b.OnDisable", "p.OnDestroy",
                            "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy"}));
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(Lifecycle, ChildTakenOutOfADestroyedParentInTheSameFrameSurvives) {
    SceneObject* p = scene->CreateObject("P");
    SceneObject* c = scene->CreateObject("C", p->transform());
    auto* r = c->AddComponent<Recorder>(&calls, "c");
    Frames(1);
    Destroy(p);
    // Moves the child out after its parent was marked. What belongs to a destroyed object is
    // settled at the end of the frame, not when Destroy is called, so the child is spared and gets
    // its second update.
    c->transform()->SetParent(nullptr);
    Frames(1);
    EXPECT_TRUE(c->IsAlive());
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(scene->GetRootObjects(), (std::vector<SceneObject*>{c}));
}

}  // namespace
}  // namespace peekaro::testing
