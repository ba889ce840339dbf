/*
 * Turns JSON scene descriptions into live objects and checks the result, from single field values
 * up to nested prefabs. Scene text goes through LoadOk, and Obj then finds objects by name. The
 * tests pin down an order that components rely on: objects and fields are built first, references
 * are resolved next, and only then do active components wake. Probe records what it saw on waking
 * and how often its setters ran, while Counter records calls made through event bindings. Other
 * tests enter by different doors: PrefabRegistry for prefabs made at run time, the scene manager
 * for files on disk, and ComponentRegistry for type descriptions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SerializeTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

using Loading = SerializeTest;

TEST_F(Loading, ReadsObjectSettingsTransformsAndHierarchyInAnyOrder) {
    // The child comes before its parent in the file.
    LoadOk(R"({"objects": [
        {"id": "c", "name": "Child", "parent": "r", "layer": 8, "tag": "Finder",
         "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 3]}},
        {"id": "r", "name": "Root", "active": false, "transform": {"position": [10, 0],
         "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": 0.5}},
        {"id": "u", "rectTransform": {"anchorMin": [0, 1], "anchorMax": {"x": 1, "y": 1},
         "pivot": [0.5, 1], "anchoredPosition": [4, -8], "sizeDelta": [300, 40]}}
    ]})");
    SceneObject* root = Obj("Root");
    SceneObject* child = Obj("Child");
    ASSERT_TRUE(root && child);
    EXPECT_EQ(child->transform()->parent(), root->transform());
    EXPECT_EQ(child->layer, 8);
    EXPECT_EQ(child->tag, "Finder");
    EXPECT_FALSE(root->activeSelf());
    // Child sets nothing about being active; it is inactive through Root, which also shows that
    // the parent link took effect.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(child->transform()->localPosition(), Vec3(1, 2, 3));
    // A bare number is an angle in degrees about z. Root gives its rotation as a quaternion object
    // instead, and both forms are accepted.
    EXPECT_NEAR(child->transform()->localRotation().EulerZ(), 90, 1e-3);
    // Two numbers leave z at 1, so [2, 3] becomes (2, 3, 1). A single number fills every axis, as
    // Root's 0.5 does on the next line.
    EXPECT_EQ(child->transform()->localScale(), Vec3(2, 3, 1));
    EXPECT_EQ(root->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(root->transform()->localPosition(), Vec3(10, 0, 0));

    // An entry without a name is named after its id.
    SceneObject* ui = Obj("u");
    ASSERT_TRUE(ui);
    auto* rt = dynamic_cast<RectTransform*>(ui->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin, Vec2(0, 1));
    // This anchor was written as an object and anchorMin as an array; both forms give the same
    // vector.
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
    EXPECT_EQ(rt->pivot, Vec2(0.5f, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(4, -8));
    EXPECT_EQ(rt->sizeDelta, Vec2(300, 40));
    // Roots keep the file's order.
    std::vector<std::string> roots;
    // Child stands first in the file but has a parent, so it must not appear among the roots.
    for (SceneObject* o : scene->GetRootObjects()) roots.push_back(o->name);
    EXPECT_EQ(roots, (std::vector<std::string>{"Root", "u"}));
}

TEST_F(Loading, SiblingsKeepTheFileOrderWhenChildrenComeBeforeParents) {
    // "deep" names "b" before "b" is defined, and "a" does the same with "r2". Parents therefore
    // cannot be looked up while entries are still being read one by one.
    LoadOk(R"({"objects": [
        {"id": "deep", "name": "Deep", "parent": "b"},
        {"id": "a", "name": "A", "parent": "r2"},
        {"id": "r1", "name": "R1"},
        {"id": "r2", "name": "R2"},
        {"id": "b", "name": "B", "parent": "r2"},
        {"id": "r3", "name": "R3"}
    ]})");
    auto names = [](const std::vector<SceneObject*>& list) {
        std::vector<std::string> out;
        for (SceneObject* o : list) out.push_back(o->name);
        return out;
    };
    // Creating parents at their first mention would put R2 ahead of R1, since "a" refers to it
    // earlier. The order of the entries themselves has to win.
    EXPECT_EQ(names(scene->GetRootObjects()), (std::vector<std::string>{"R1", "R2", "R3"}));
    std::vector<SceneObject*> children;
    for (Transform* t : Obj("R2")->transform()->children()) children.push_back(t->sceneObject());
    EXPECT_EQ(names(children), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Obj("Deep")->transform()->parent(), Obj("B")->transform());
}

TEST_F(Loading, ReadsEveryKindOfFieldValue) {
    LoadOk(R"({"objects": [{"id": "p", "components": [{"type": "Probe",
        "flag": true, "count": -12, "speed": 2.5, "weight": 3, "label": "hello",
        "offset": {"x": 1, "y": -1}, "point": [1, 2, 3], "tint": "#ff800080",
        "area": {"x": 1, "y": 2, "width": 3, "height": 4}, "mood": "Angry",
        "numbers": [3, 1, 2], "words": [], "aim": [7, 8], "level": 12}]},
      {"id": "q", "components": [{"type": "Probe", "tint": [0.25, 0.5, 0.75], "enabled": false}]},
      {"id": "s", "components": [{"type": "Probe", "tint": {"r": 0, "g": 1, "b": 0, "a": 0.5}}]}
    ]})");
    auto* p = Obj("p")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -12);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    // The JSON holds the integer 3, which a floating-point field accepts.
    EXPECT_DOUBLE_EQ(p->weight, 3.0);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->offset, Vec2(1, -1));
    EXPECT_EQ(p->point, Vec3(1, 2, 3));
    // The hex digits are read in pairs as red, green, blue and alpha: ff is 255, 80 is 128, 00 is
    // 0 and the last 80 is an alpha of 128.
    EXPECT_EQ(p->tint, Color::FromRgba8(255, 128, 0, 128));
    EXPECT_EQ(p->area, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->numbers, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_TRUE(p->words.empty());
    EXPECT_EQ(p->aim, Vec2(7, 8));
    // Loading goes through the registered setter and calls it exactly once. A second call would
    // repeat its side effects.
    EXPECT_EQ(p->aimSets, 1);
    EXPECT_EQ(p->level(), 12);
    EXPECT_EQ(p->levelSets, 1);
    // The entry for "p" does not mention enabled, so the component stays enabled; "q" below turns
    // it off explicitly.
    EXPECT_TRUE(p->enabled());

    auto* q = Obj("q")->GetComponent<Probe>();
    // Three numbers leave alpha at 1, fully opaque. The object form used by "s" carries its own
    // alpha.
    EXPECT_EQ(q->tint, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FALSE(q->enabled());
    EXPECT_EQ(Obj("s")->GetComponent<Probe>()->tint, (Color{0, 1, 0, 0.5f}));
}

TEST_F(Loading, ResolvesReferencesToObjectsTransformsAndComponents) {
    // "p" stands before "t" and "coin", so its references point forward and can only be resolved
    // once later entries exist.
    LoadOk(R"({"objects": [
        {"id": "p", "components": [{"type": "Probe",
            "other": {"ref": "t"}, "anchor": {"ref": "t"}, "counter": {"ref": "t"},
            "anyComponent": {"ref": "t", "component": "Counter"},
            "friends": [{"ref": "t"}, null, {"ref": "p"}, {"ref": "coin/Label"}],
            "watched": {"ref": "t"}}]},
        {"id": "t", "name": "Target", "components": [{"type": "Probe"}, {"type": "Counter"}]},
        {"id": "coin", "prefab": "TestCoin"}
    ]})");
    SceneObject* target = Obj("Target");
    auto* p = Obj("p")->GetComponent<Probe>();
    ASSERT_TRUE(target && p);
    EXPECT_EQ(p->other.get(), target);
    EXPECT_EQ(p->anchor.get(), target->transform());
    // The reference names only the object; the field's type selects the Counter on it.
    EXPECT_EQ(p->counter.get(), target->GetComponent<Counter>());
    // Named by type, the reference skips the Probe that comes first.
    EXPECT_EQ(p->anyComponent.get(), target->GetComponent<Counter>());
    // The null entry keeps its place, so the list has four elements and not three. The ASSERT
    // guards the indexing below.
    ASSERT_EQ(p->friends.size(), 4u);
    EXPECT_EQ(p->friends[0].get(), target);
    EXPECT_EQ(p->friends[1].get(), nullptr);
    EXPECT_EQ(p->friends[2].get(), Obj("p"));
    // "coin/Label" is the id of a prefab instance followed by the name of a child inside it.
    EXPECT_EQ(p->friends[3].get(), Obj("Label"));
    // A setter that takes a reference is called once it is resolved.
    EXPECT_EQ(p->watched.get(), target);
    EXPECT_TRUE(p->watchedWasResolvedWhenSet);
}

TEST_F(Loading, ComponentsWakeOnlyOnceTheWholeFileIsBuilt) {
    // "a" refers to "b", which comes later. Had "a" woken as soon as it was built, its reference
    // would still have been empty.
    LoadOk(R"({"objects": [
        {"id": "a", "components": [{"type": "Probe", "count": 5, "other": {"ref": "b"}}]},
        {"id": "b", "active": false, "components": [{"type": "Probe"}]}
    ]})");
    auto* a = Obj("a")->GetComponent<Probe>();
    // Fields and references were in place when Awake ran; the inactive object did not wake.
    EXPECT_EQ(Probe::awakeCalls, 1);
    EXPECT_EQ(a->countAtAwake, 5);
    // Being inactive keeps "b" from waking, but a reference to it resolves all the same.
    EXPECT_EQ(a->otherAtAwake, Obj("b"));
}

TEST_F(Loading, BindingsCallOperationsWhenTheEventIsRaised) {
    LoadOk(R"({"objects": [
        {"id": "p", "components": [{"type": "Probe",
            "onPoke": [{"target": "c", "component": "Counter", "call": "Hit"},
                       {"target": "c", "component": "Counter", "call": "Report"},
                       {"target": "c", "component": "Counter", "call": "Add", "arg": 100}],
            "onPair": [{"target": "c", "component": "Counter", "call": "Pair"},
                       {"target": "c", "component": "Counter", "call": "Hit"}],
            "onWord": [{"target": "c", "component": "Counter", "call": "Word"},
                       {"target": "d", "component": "Counter", "call": "Word", "arg": "fixed"}]}]},
        {"id": "c", "components": [{"type": "Counter", "step": 2}]},
        {"id": "d", "components": [{"type": "Counter"}]}
    ]})");
    auto* p = Obj("p")->GetComponent<Probe>();
    auto* c = Obj("c")->GetComponent<Counter>();
    auto* d = Obj("d")->GetComponent<Counter>();
    EXPECT_EQ(c->hits, 0) << "nothing is called by loading";
    p->onPoke.Invoke();
    // Hit adds the step of 2 and Add adds its fixed argument of 100, which makes 102.
    EXPECT_EQ(c->hits, 102);
    EXPECT_EQ(c->reports, 1);
    p->onPair.Invoke(3, 4);
    EXPECT_EQ(c->lastA, 3);
    EXPECT_EQ(c->lastB, 4);
    // Hit takes no values, so it can be bound to an event that passes two. It ignores them and
    // adds the step again: 102 + 2.
    EXPECT_EQ(c->hits, 104);
    p->onWord.Invoke("spoken");
    EXPECT_EQ(c->lastWord, "spoken");
    // The event passed "spoken" to both bindings, but an "arg" in the binding replaces the event's
    // value.
    EXPECT_EQ(d->lastWord, "fixed");

    // Bindings are persistent: code clearing its own listeners keeps them.
    p->onPoke.RemoveAllListeners();
    EXPECT_EQ(p->onPoke.PersistentListenerCount(), 3u);
    // A destroyed target is skipped.
    Destroy(Obj("c"));
    engine.Step(1.0f / 60);
    // The check here is simply that both calls return. The counter has been destroyed, so c must
    // not be read from this point on.
    p->onPoke.Invoke();
    p->onPair.Invoke(1, 1);
}

TEST_F(Loading, PrefabInstancesTakeSettingsComponentsAndOverrides) {
    LoadOk(R"({"objects": [
        {"id": "box", "name": "Box"},
        {"id": "c1", "prefab": "TestCoin", "parent": "box", "name": "Coin 1",
         "transform": {"position": [5, 6]},
         "components": [{"type": "Counter", "step": 3}, {"type": "Probe", "count": 1}],
         "overrides": {"Label": {"active": false, "components": [{"type": "Probe", "count": 9}]}}},
        {"id": "c2", "prefab": "TestCoin", "parent": "box"},
        {"id": "ui", "prefab": "TestPanel", "rectTransform": {"sizeDelta": [10, 20]}},
        {"id": "p", "components": [{"type": "Probe", "other": {"ref": "c1/Label"},
            "onPoke": [{"target": "c1", "component": "Counter", "call": "Hit"}]}]}
    ]})");
    SceneObject* box = Obj("Box");
    SceneObject* c1 = Obj("Coin 1");
    ASSERT_TRUE(box && c1);
    EXPECT_EQ(c1->transform()->parent(), box->transform());
    // Both coins are parented to the box, and c1 comes first because it does so in the file.
    EXPECT_EQ(box->transform()->childCount(), 2);
    EXPECT_EQ(c1->transform()->localPosition(), Vec3(5, 6, 0));
    // The prefab's own Counter got the field; the Probe was added.
    EXPECT_EQ(c1->GetComponents<Counter>().size(), 1u);
    EXPECT_EQ(c1->GetComponent<Counter>()->step, 3);
    EXPECT_EQ(c1->GetComponent<Probe>()->count, 1);
    SceneObject* label = c1->transform()->Find("Label")->sceneObject();
    EXPECT_FALSE(label->activeSelf());
    // Label already has a Probe from the prefab. The override writes into that one, changing its
    // count from 7 to 9, instead of adding a second.
    EXPECT_EQ(label->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(label->GetComponent<Probe>()->count, 9);
    // The second instance is untouched.
    SceneObject* c2 = box->transform()->GetChild(1)->sceneObject();
    // The step of 10 and the count of 7 below come from the prefab itself. Changes made to c1 must
    // stay in c1 and not reach the template.
    EXPECT_EQ(c2->GetComponent<Counter>()->step, 10);
    EXPECT_EQ(c2->transform()->Find("Label")->sceneObject()->GetComponent<Probe>()->count, 7);

    // The "ui" entry sets no name and keeps the prefab's own, Panel. Only an entry without a
    // prefab falls back to its id.
    auto* panel = dynamic_cast<RectTransform*>(Obj("Panel")->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sizeDelta, Vec2(10, 20));

    auto* p = Obj("p")->GetComponent<Probe>();
    // The path "c1/Label" leads to the child of this instance, not to the Label of the second
    // coin.
    EXPECT_EQ(p->other.get(), label);
    p->onPoke.Invoke();
    // The hit adds 3, the overridden step, so the binding reached the prefab's own Counter after
    // its field was set.
    EXPECT_EQ(c1->GetComponent<Counter>()->hits, 3);
}

TEST_F(Loading, PrefabsOfTheFileAndJsonTemplatesResolveReferencesPerInstance) {
    // The id "leaf" exists once in the Bush template but once per instance in the scene.
    // References inside a template must be resolved within each instance, or the two bushes would
    // share targets.
    LoadOk(R"({
        "prefabs": {"Bush": {"objects": [
            {"id": "leaf", "name": "Leaf", "parent": "root", "components": [{"type": "Probe", "other": {"ref": "root"}}]},
            {"id": "root", "name": "Bush", "components": [{"type": "Counter"}]},
            {"id": "tree", "prefab": "TestJsonTree", "parent": "root"}]},
          "TestCoin": {"objects": [{"id": "r", "name": "LocalCoin"}]}},
        "objects": [
            {"id": "b1", "prefab": "Bush", "name": "Bush 1", "overrides": {"Leaf": {"components": [{"type": "Probe", "count": 1}]}}},
            {"id": "b2", "prefab": "Bush", "name": "Bush 2", "parent": "b1"},
            {"id": "coin", "prefab": "TestCoin"},
            {"id": "p", "components": [{"type": "Probe", "other": {"ref": "b2/Leaf"}}]}
        ]})");
    SceneObject* b1 = Obj("Bush 1");
    SceneObject* b2 = Obj("Bush 2");
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b2->transform()->parent(), b1->transform());
    auto leafOf = [](SceneObject* bush) {
        return bush->transform()->Find("Leaf")->sceneObject()->GetComponent<Probe>();
    };
    // Each instance's references point into the instance itself.
    EXPECT_EQ(leafOf(b1)->other.get(), b1);
    EXPECT_EQ(leafOf(b2)->other.get(), b2);
    EXPECT_EQ(leafOf(b1)->count, 1);
    // The count of 1 was an override on "b1"; the second bush keeps the default.
    EXPECT_EQ(leafOf(b2)->count, 0);
    SceneObject* tree = b2->transform()->Find("Tree")->sceneObject();
    auto* treeLeaf = tree->transform()->Find("Leaf")->sceneObject()->GetComponent<Probe>();
    // The tree is a registered template nested inside one from the file. Its references stay
    // within the tree and do not lead to the surrounding bush.
    EXPECT_EQ(treeLeaf->other.get(), tree);
    EXPECT_EQ(treeLeaf->counter.get(), tree->GetComponent<Counter>());
    EXPECT_EQ(tree->GetComponent<Counter>()->step, 5);
    // The file's own template comes before the registered one of the same name.
    EXPECT_NE(scene->FindObject("LocalCoin"), nullptr);
    // An object called Coin would mean that the registered template had been used in place of the
    // file's.
    EXPECT_EQ(scene->FindObject("Coin"), nullptr);
    EXPECT_EQ(Obj("p")->GetComponent<Probe>()->other.get(), leafOf(b2)->sceneObject());

    // A JSON template at run time, like any prefab.
    SceneObject* runtimeTree = serialize::PrefabRegistry::Instantiate("TestJsonTree", *scene);
    ASSERT_NE(runtimeTree, nullptr);
    // The value recorded on waking is checked, not the current one, so references must be resolved
    // before Awake at run time too.
    EXPECT_EQ(
        runtimeTree->transform()->GetChild(0)->sceneObject()->GetComponent<Probe>()->otherAtAwake,
        runtimeTree);
}

TEST_F(Loading, PrefabsInstantiateAtRunTimeAndWakeWhenComplete) {
    SceneObject* parent = scene->CreateObject("Holder");
    SceneObject* coin =
        serialize::PrefabRegistry::Instantiate("TestCoin", *scene, parent->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform()->parent(), parent->transform());
    auto* probe = coin->transform()->Find("Label")->sceneObject()->GetComponent<Probe>();
    // The factory set the field after AddComponent; Awake came later and saw it.
    EXPECT_EQ(Probe::awakeCalls, 1);
    EXPECT_EQ(probe->countAtAwake, 7);

    // The capture has to exist before the failing call, since it is searched for the message that
    // call logs.
    log::Capture capture;
    // Taken after the coin was made, so that the coin's objects are part of the baseline.
    const size_t before = scene->objects().size();
    EXPECT_EQ(serialize::PrefabRegistry::Instantiate("NoSuchPrefab", *scene), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Prefab \"NoSuchPrefab\" is not registered"));
    std::string error;
    // With an error string passed in, the reason comes back through it. The call above passes none
    // and its reason is looked for in the log.
    EXPECT_EQ(serialize::PrefabRegistry::Instantiate("TestBroken", *scene, nullptr, error),
              nullptr);
    EXPECT_EQ(error, "Prefab \"TestBroken\" failed: out of parts");
    // What the failing factory made is gone and never woke.
    EXPECT_EQ(scene->objects().size(), before);
    EXPECT_EQ(Probe::awakeCalls, 1);
    // Both numbers still date from the coin: one wake and no destroy. Throwing away the half-made
    // prefab ran neither callback on a Probe.
    EXPECT_EQ(Probe::destroyCalls, 0);
}

TEST_F(Loading, TheSceneManagerLoadsFilesFromItsBuildList) {
    TempDir dir;
    const std::string good = dir.str() + "/Good.json";
    const std::string bad = dir.str() + "/Bad.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream could still hold the text in its buffer when the loader opens the file.
    std::ofstream(good) << R"({"objects": [{"id": "a", "name": "FromFile",
        "components": [{"type": "Probe", "count": 4}]}]})";
    std::ofstream(bad) << "{\"objects\": [\n  {\"id\": \"a\"}\n  {\"id\": \"b\"}\n]}";
    // Missing.json is listed but never written, to reach the error for a file that cannot be
    // opened.
    engine.scenes().SetBuildList({{"Good", good, nullptr},
                                  {"Bad", bad, nullptr},
                                  {"Missing", dir.str() + "/Missing.json", nullptr}});
    std::string error;
    Scene* loaded = engine.scenes().LoadSceneNow("Good", LoadSceneMode::Additive, &error);
    ASSERT_NE(loaded, nullptr) << error;
    SceneObject* o = loaded->FindObject("FromFile");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Probe>()->countAtAwake, 4);

    log::Capture capture;
    EXPECT_EQ(engine.scenes().LoadSceneNow("Bad", LoadSceneMode::Additive, &error), nullptr);
    // The message is compared whole, including the JSON parser's own wording after the position,
    // so a change in that wording breaks this check.
    EXPECT_EQ(error, bad +
                         ": invalid JSON at line 3, column 3: syntax error while parsing array "
                         "- unexpected '{'; expected ']'");
    EXPECT_EQ(engine.scenes().LoadSceneNow("Missing", LoadSceneMode::Additive, &error), nullptr);
    EXPECT_EQ(error, dir.str() + "/Missing.json: cannot be opened");
    // Only the Probe in Good.json has woken; the two failed loads added nothing.
    EXPECT_EQ(Probe::awakeCalls, 1);
}

TEST_F(Loading, RegistryDescribesRegisteredTypes) {
    const auto& registry = serialize::ComponentRegistry::Instance();
    const serialize::ComponentType* probe = registry.Find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->canCreate());
    EXPECT_NE(probe->FindField("numbers"), nullptr);
    // An unknown field name gives null rather than an exception.
    EXPECT_EQ(probe->FindField("nope"), nullptr);
    // The list is compared as one exact string, so adding, renaming or reordering Counter's
    // operations means changing it here too.
    EXPECT_EQ(registry.Find("Counter")->OperationList(), "Hit, Add, Pair, Word, Report, Reset");
    // A type can be registered and found without being creatable.
    EXPECT_FALSE(registry.Find("AbstractPart")->canCreate());
    Counter c;
    // This Counter belongs to no object, so the type is found from the component alone. Comparing
    // pointers shows that both lookups give the same registry entry.
    EXPECT_EQ(registry.TypeOf(c), registry.Find("Counter"));
}

}  // namespace
}  // namespace peekaro::testing
