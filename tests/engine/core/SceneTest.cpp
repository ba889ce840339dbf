/*
 * Exercises the scene manager: loading at once or over several frames, replacing or adding scenes,
 * unloading, moving objects between scenes and searching them. A test starts with the fixture's
 * running scene and a build list of A and B, whose builders create a root and a child with
 * Recorders. Results are read from the load operation, the scene count and the shared `calls`
 * list. Asynchronous work advances only with Frames, and a load from the build list completes in
 * the fourth frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreTestSupport.h"
#include "engine/log/Log.h"

namespace peekaro::testing {
namespace {

class Scenes : public EngineTest {
  protected:
    SceneManager& sm = engine.scenes();

    // A scene of two recorded objects, named after the scene.
    SceneBuilder Recorded(std::string label) {
        // Captures the label by value because the builder runs long after this function has
        // returned.
        return [this, label](Scene& s) {
            SceneObject* root = s.CreateObject(label + "Root");
            // The child gets its Recorder before the root does, so creation order (child, root)
            // differs from hierarchy order (root, child) and the tests can tell which of them a
            // callback follows.
            s.CreateObject(label + "Child", root->transform())
                ->AddComponent<Recorder>(&calls, label + "Child");
            root->AddComponent<Recorder>(&calls, label + "Root");
        };
    }
    void SetUp() override {
        sm.SetBuildList({{"A", "", Recorded("a")}, {"B", "", Recorded("b")}});
        // The loader is static and shared by all managers, so it is cleared before and after each
        // test to keep one test's loader out of the next.
        SceneManager::SetFileLoader(nullptr);
    }
    void TearDown() override { SceneManager::SetFileLoader(nullptr); }
};

TEST_F(Scenes, BuildIndexByExactName) {
    EXPECT_EQ(sm.GetBuildIndexByName("A"), 0);
    EXPECT_EQ(sm.GetBuildIndexByName("B"), 1);
    EXPECT_EQ(sm.GetBuildIndexByName("a"), -1);
    EXPECT_EQ(sm.GetBuildIndexByName("A "), -1);
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 2);
    // Valid indices are 0 and 1; one past the end gives null.
    EXPECT_EQ(sm.GetBuildEntry(2), nullptr);
}

TEST_F(Scenes, AsyncLoadRisesOverFramesThenBuildsAndStartsTheScene) {
    auto op = sm.LoadSceneAsync("A", LoadSceneMode::Additive);
    int completedCalls = 0;
    op->completed.AddListener([&] { ++completedCalls; });
    std::vector<float> progress{op->progress()};
    // The limit of 20 keeps a load that never finishes from hanging the test.
    while (!op->isDone() && progress.size() < 20) {
        EXPECT_TRUE(calls.empty()) << "nothing runs before the scene is built";
        Frames(1);
        progress.push_back(op->progress());
    }
    // Three frames raise the progress by 0.3 each, it holds at 0.9, and the fourth frame builds
    // the scene and sets 1. Other tests step three or four frames on the strength of this.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f, 1.0f}));
    EXPECT_EQ(completedCalls, 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->scene()->name(), "A");
    EXPECT_EQ(op->scene()->buildIndex(), 0);
    // Awake for all the scene's components in creation order, then OnEnable for each.
    EXPECT_EQ(calls, (Calls{"aChild.Awake", "aRoot.Awake", "aChild.OnEnable", "aRoot.OnEnable"}));
    // The scene is built too late in its frame for Start, which follows one frame later.
    Frames(1);
    EXPECT_EQ(calls.back(), "aRoot.Start");
}

TEST_F(Scenes, SingleLoadReplacesOtherScenesButKeepsPersistentObjects) {
    sm.LoadSceneNow("A", LoadSceneMode::Additive);
    SceneObject* keeper = scene->CreateObject("Keeper");
    keeper->AddComponent<Recorder>(&calls, "keeper");
    DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), &sm.persistentScene());
    Ref<SceneObject> aRoot(sm.GetSceneByName("A")->FindObject("aRoot"));
    auto op = sm.LoadSceneAsync("B", LoadSceneMode::Single);
    // Brings the load to 0.9, just short of the swap, so that after the clear only the frame that
    // replaces the scenes is recorded.
    Frames(3);
    calls.clear();
    Frames(1);
    ASSERT_TRUE(op->isDone());
    // The old scenes are gone (parents before children) before the new one wakes.
    EXPECT_EQ(calls,
              (Calls{"aRoot.OnDisable", "aChild.OnDisable", "aRoot.OnDestroy", "aChild.OnDestroy",
                     "bChild.Awake", "bRoot.Awake", "bChild.OnEnable", "bRoot.OnEnable"}));
    EXPECT_FALSE(aRoot);
    // The persistent scene, which now holds the keeper, is not counted.
    EXPECT_EQ(sm.sceneCount(), 1);
    EXPECT_EQ(sm.GetActiveScene(), op->scene());
    EXPECT_EQ(sm.GetSceneByName("Test"), nullptr);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(FindObjectByName("Keeper"), keeper);
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndTheActiveScene) {
    // Replaces the fixture's scene, so A is the only scene and the active one before B is added.
    Scene* a = sm.LoadSceneNow("A", LoadSceneMode::Single);
    ASSERT_NE(a, nullptr);
    auto op = sm.LoadSceneAsync("B", LoadSceneMode::Additive);
    Frames(4);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(sm.sceneCount(), 2);
    EXPECT_EQ(sm.GetActiveScene(), a);
    EXPECT_NE(FindObjectByName("aRoot"), nullptr);
    EXPECT_NE(FindObjectByName("bRoot"), nullptr);
}

TEST_F(Scenes, LoadedAndUnloadedEvents) {
    std::vector<std::string> events;
    sm.sceneLoaded.AddListener([&](Scene* s) { events.push_back("loaded " + s->name()); });
    // The handler reads the scene's name, so the scene must still exist while the event is raised.
    sm.sceneUnloaded.AddListener([&](Scene* s) { events.push_back("unloaded " + s->name()); });
    Scene* a = sm.LoadSceneNow("A", LoadSceneMode::Additive);
    auto op = sm.UnloadSceneAsync(a);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "unloaded A"}));
    log::Capture capture;
    auto persistent = sm.UnloadSceneAsync(&sm.persistentScene());
    auto again = sm.UnloadSceneAsync(a);
    Frames(2);
    EXPECT_TRUE(persistent->failed());
    EXPECT_TRUE(again->failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "it is the persistent scene"));
    EXPECT_EQ(events.size(), 2u);
    // Still the last entry from unloading A: the two refused requests ran no callbacks.
    EXPECT_EQ(calls.back(), "aChild.OnDestroy");
}

TEST_F(Scenes, FailedLoadsCompleteWithAnErrorAndLeaveNothingBehind) {
    // A source with a builder is built by it; one with a path and a null builder goes to the file
    // loader. Both failing variants create an object first, to show that a half-built scene is
    // thrown away whole.
    struct Case {
        const char* name;
        SceneSource source;
        bool installLoader;
        const char* error;
    } cases[] = {
        {"builder throws",
         {"Bad", "",
          [this](Scene& s) {
              s.CreateObject("Half")->AddComponent<Recorder>(&calls, "half");
              throw std::runtime_error("no such prefab");
          }},
         false,
         "no such prefab"},
        {"file loader fails", {"File", "levels/Broken.json", nullptr}, true, "$.objects[1].name"},
        {"no file loader", {"File", "levels/Broken.json", nullptr}, false, "no scene file loader"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log::Capture capture;
        sm.SetBuildList({c.source});
        if (c.installLoader)
            SceneManager::SetFileLoader(
                [this](const std::string& path, Scene& s, std::string& error) {
                    s.CreateObject("Half")->AddComponent<Recorder>(&calls, "half");
                    error = path + ": $.objects[1].name: expected a string";
                    return false;
                });
        else
            SceneManager::SetFileLoader(nullptr);
        int before = sm.sceneCount();
        auto op = sm.LoadSceneAsync(c.source.name, LoadSceneMode::Single);
        Frames(4);
        ASSERT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
        EXPECT_EQ(op->scene(), nullptr);
        // A failed load is done but never reports full progress, so progress alone cannot serve as
        // the test for the end of a load.
        EXPECT_LT(op->progress(), 1.0f);
        EXPECT_EQ(sm.sceneCount(), before);
        EXPECT_EQ(sm.GetSceneByName(c.source.name), nullptr);
        EXPECT_EQ(FindObjectByName("Half"), nullptr);
        EXPECT_TRUE(calls.empty()) << "no lifecycle call for a discarded scene";
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "failed to load"));
        // The load mode is Single, so this holds only because the old scenes are unloaded after
        // the new one has been built, not before.
        EXPECT_EQ(sm.GetActiveScene(), scene);  // what was loaded stays
    }
}

TEST_F(Scenes, UnknownSceneFailsWithALoggedError) {
    log::Capture capture;
    auto op = sm.LoadSceneAsync("Nowhere", LoadSceneMode::Single);
    bool completed = false;
    // Added after the request and still called: even a load that fails at the outset completes in
    // the next frame, not inside LoadSceneAsync.
    op->completed.AddListener([&] { completed = true; });
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Nowhere\" is not in the build list"));
    EXPECT_EQ(sm.GetActiveScene(), scene);
    std::string error;
    EXPECT_EQ(sm.LoadSceneNow("Nowhere", LoadSceneMode::Single, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // An index outside the build list also returns an operation instead of null, so callers can
    // use the result without a check.
    EXPECT_TRUE(sm.LoadSceneAsync(7, LoadSceneMode::Single) != nullptr);
    Frames(1);
}

TEST_F(Scenes, LoadsRunOneAfterAnother) {
    auto a = sm.LoadSceneAsync("A", LoadSceneMode::Additive);
    auto b = sm.LoadSceneAsync("B", LoadSceneMode::Additive);
    // Loads queue up: A takes frames 1 to 4 and B starts only then, taking frames 5 to 8. The
    // final count of 3 includes the fixture's scene.
    Frames(4);
    EXPECT_TRUE(a->isDone());
    EXPECT_FALSE(b->isDone());
    Frames(4);
    EXPECT_TRUE(b->isDone());
    EXPECT_EQ(sm.sceneCount(), 3);
}

TEST_F(Scenes, ObjectsCreatedInARunningSceneAreLiveAtOnce) {
    Scene* a = sm.LoadSceneNow("A", LoadSceneMode::Single);
    calls.clear();
    a->CreateObject("Spawned")->AddComponent<Recorder>(&calls, "spawned");
    // Unlike a component added while a builder runs, one added to a finished scene wakes inside
    // AddComponent.
    EXPECT_EQ(calls, (Calls{"spawned.Awake", "spawned.OnEnable"}));
}

TEST_F(Scenes, ReparentingIntoAnotherSceneMovesOwnership) {
    Scene* other = sm.CreateScene("Other");
    SceneObject* parent = other->CreateObject("Parent");
    SceneObject* child = scene->CreateObject("Child");
    SceneObject* grandChild = scene->CreateObject("GrandChild", child->transform());
    // The whole subtree changes scene along with the child: the old scene is left empty and the
    // new one owns three objects, which unloading it then frees.
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->scene(), other);
    EXPECT_EQ(grandChild->scene(), other);
    EXPECT_TRUE(scene->objects().empty());
    EXPECT_EQ(other->objects().size(), 3u);
    auto op = sm.UnloadSceneAsync(other);
    Ref<SceneObject> ref(grandChild);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, DontDestroyOnLoadOnlyForRoots) {
    log::Capture capture;
    SceneObject* root = scene->CreateObject("Root");
    SceneObject* child = scene->CreateObject("Child", root->transform());
    // Refused with a warning, and the child stays where it is. Moving the root afterwards takes
    // the child along.
    DontDestroyOnLoad(child);
    EXPECT_EQ(child->scene(), scene);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "only works for root objects"));
    DontDestroyOnLoad(root);
    EXPECT_EQ(child->scene(), &sm.persistentScene());
    EXPECT_TRUE(sm.persistentScene().isPersistent());
    EXPECT_EQ(sm.persistentScene().buildIndex(), -1);
}

TEST_F(Scenes, FindsLookAtActiveObjectsOfEveryLoadedScene) {
    SceneObject* a = scene->CreateObject("Thing");
    a->tag = "Coin";
    SceneObject* hidden = scene->CreateObject("Hidden");
    hidden->tag = "Coin";
    hidden->AddComponent<Recorder>(&calls, "hidden");
    hidden->SetActive(false);
    SceneObject* kept = sm.persistentScene().CreateObject("Kept");
    kept->tag = "Coin";
    kept->AddComponent<Recorder>(&calls, "kept");
    EXPECT_EQ(FindObjectByName("Thing"), a);
    EXPECT_EQ(FindObjectByName("Hidden"), nullptr);
    // The scene's own search also returns inactive objects, which the global FindObjectByName
    // leaves out.
    EXPECT_EQ(scene->FindObject("Hidden"), hidden);
    // The ordinary scene's objects come before those of the persistent scene, and the inactive one
    // is missing.
    EXPECT_EQ(FindObjectsWithTag("Coin"), (std::vector<SceneObject*>{a, kept}));
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // The argument true includes components on inactive objects, here the one on Hidden.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), kept->GetComponent<Recorder>());
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(Scenes, BuiltSceneWakesOnlyActiveObjectsAndEnablesOnlyEnabledComponents) {
    sm.SetBuildList({{"Mixed", "", [this](Scene& s) {
                          SceneObject* off = s.CreateObject("Off");
                          off->AddComponent<Recorder>(&calls, "off");
                          // Can follow AddComponent here, because nothing wakes until the builder
                          // has returned; in a running scene the component would already have been
                          // awake.
                          off->SetActive(false);
                          auto* disabled =
                              s.CreateObject("On")->AddComponent<Recorder>(&calls, "disabled");
                          disabled->SetEnabled(false);
                          s.CreateObject("Plain")->AddComponent<Recorder>(&calls, "plain");
                          EXPECT_TRUE(calls.empty()) << "no lifecycle call while building";
                      }}});
    Scene* mixed = sm.LoadSceneNow("Mixed", LoadSceneMode::Additive);
    ASSERT_NE(mixed, nullptr);
    // The disabled component wakes since its object is active, but gets no OnEnable. The one on
    // the inactive object gets neither until it is activated below.
    EXPECT_EQ(calls, (Calls{"disabled.Awake", "plain.Awake", "plain.OnEnable"}));
    calls.clear();
    mixed->FindObject("Off")->SetActive(true);
    EXPECT_EQ(calls, (Calls{"off.Awake", "off.OnEnable"}));
}

}  // namespace
}  // namespace peekaro::testing
