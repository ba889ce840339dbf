/*
 * Saves scenes to JSON, loads the result into a second scene of the same engine and compares the
 * two. One test starts from a loaded file, one from objects made in code, and one goes through a
 * file on disk. The original scene stays alive beside the copy, so a reference or binding that
 * still led to the original would show up. Saving the copy again must give equal JSON, which also
 * covers values that are not checked one by one.
 */
#include <gtest/gtest.h>

#include "SerializeTestSupport.h"
#include "engine/core/RectTransform.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

using RoundTrip = SerializeTest;

// The copy is checked in stages: equal JSON first, then the object tree, the Probe's values and
// references, and last the bindings by calling them.
TEST_F(RoundTrip, SavingALoadedSceneAndLoadingItGivesTheSameObjects) {
    // Rotation appears both as plain z degrees and as three angles, and references lead to an
    // object, a transform, a component and a child inside a prefab instance.
    LoadOk(R"({"objects": [
        {"id": "root", "name": "Level", "tag": "Level", "layer": 3,
         "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 2, 1]}},
        {"id": "hidden", "name": "Hidden", "parent": "root", "active": false,
         "transform": {"rotation": [10, 20, 30]},
         "components": [{"type": "Counter", "step": 4, "enabled": false}]},
        {"id": "probe", "name": "Probe", "parent": "root", "components": [{"type": "Probe",
            "flag": true, "count": 42, "speed": 0.1, "weight": 1e-3, "label": "quote \" and ü",
            "offset": [0.5, -0.25], "point": [1, 2, 3], "tint": "#336699cc",
            "area": {"x": -1, "y": -2, "width": 3, "height": 4}, "mood": "Happy",
            "numbers": [5, 6], "words": ["a", "b"], "friends": [{"ref": "root"}, {"ref": "coin/Label"}],
            "other": {"ref": "hidden"}, "anchor": {"ref": "ui"}, "counter": {"ref": "hidden"},
            "anyComponent": {"ref": "coin", "component": "Counter"}, "aim": [9, 8],
            "onPoke": [{"target": "hidden", "component": "Counter", "call": "Hit"},
                       {"target": "coin", "component": "Counter", "call": "Add", "arg": 3}],
            "onWord": [{"target": "hidden", "component": "Counter", "call": "Word"}]}]},
        {"id": "ui", "name": "Panel", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
         "pivot": [0, 1], "anchoredPosition": [12, -34], "sizeDelta": [-20, -40]}},
        {"id": "coin", "prefab": "TestCoin", "parent": "root", "components": [{"type": "Counter", "step": 7}]}
    ]})");
    const serialize::Json saved = serialize::SaveSceneJson(*scene);
    // Floats are written in their shortest form, as a person would write them.
    for (const auto& o : saved["objects"])
        if (o["name"] == "Probe") {
            // The text is compared, not the number. The float nearest to 0.1, widened to a double,
            // would print as 0.10000000149011612.
            EXPECT_EQ(o["components"][0]["speed"].dump(), "0.1");
            EXPECT_EQ(o["components"][0]["offset"].dump(), "[0.5,-0.25]");
        }

    Scene* copy = engine.scenes().CreateScene("Copy");
    std::string error;
    ASSERT_TRUE(serialize::LoadSceneJson(saved, "saved.json", *copy, error)) << error;
    // Comparing whole documents also covers ids, parents and the order of objects.
    EXPECT_EQ(serialize::SaveSceneJson(*copy), saved);
    ASSERT_EQ(copy->objects().size(), scene->objects().size());

    // Names are looked up in the copy. Where the scene argument is left out further down, the
    // original is meant. The name Coin comes from the prefab, as the file gives that instance
    // none.
    SceneObject* level = Obj("Level", copy);
    SceneObject* hidden = Obj("Hidden", copy);
    SceneObject* panel = Obj("Panel", copy);
    SceneObject* coin = Obj("Coin", copy);
    auto* p = Obj("Probe", copy)->GetComponent<Probe>();
    ASSERT_TRUE(level && hidden && panel && coin && p);
    EXPECT_EQ(level->tag, "Level");
    EXPECT_EQ(level->layer, 3);
    EXPECT_EQ(level->transform()->localPosition(), Vec3(1, 2, 3));
    // The angle is stored as a quaternion and worked back out, so it is compared with a tolerance.
    EXPECT_NEAR(level->transform()->localRotation().EulerZ(), 30, 1e-3);
    EXPECT_EQ(level->transform()->localScale(), Vec3(2, 2, 1));
    Quat original = Obj("Hidden")->transform()->localRotation();
    Quat q = hidden->transform()->localRotation();
    // A quaternion and its negative describe the same rotation, so this also requires the sign to
    // be kept.
    EXPECT_NEAR(q.x, original.x, 1e-5);
    EXPECT_NEAR(q.w, original.w, 1e-5);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<Counter>()->enabled());
    EXPECT_EQ(hidden->GetComponent<Counter>()->step, 4);
    EXPECT_EQ(coin->transform()->parent(), level->transform());
    // The 7 was set on the instance in the file, so it has to survive the save along with the
    // prefab's own content.
    EXPECT_EQ(coin->GetComponent<Counter>()->step, 7);

    // Values and references, which now point into the copy.
    EXPECT_EQ(p->count, 42);
    EXPECT_FLOAT_EQ(p->speed, 0.1f);
    // The weight is a double and must come back at full precision, not rounded through a float.
    EXPECT_DOUBLE_EQ(p->weight, 1e-3);
    EXPECT_EQ(p->label, "quote \" and ü");
    EXPECT_EQ(p->tint, Color::FromRgba8(0x33, 0x66, 0x99, 0xcc));
    EXPECT_EQ(p->mood, Mood::Happy);
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->aim, Vec2(9, 8));
    // These checks compare addresses, so an equal object in the original scene would not pass.
    EXPECT_EQ(p->other.get(), hidden);
    EXPECT_EQ(p->anchor.get(), panel->transform());
    EXPECT_EQ(p->counter.get(), hidden->GetComponent<Counter>());
    EXPECT_EQ(p->anyComponent.get(), coin->GetComponent<Counter>());
    // Stops here if the size is wrong, as the next lines index the list.
    ASSERT_EQ(p->friends.size(), 2u);
    EXPECT_EQ(p->friends[0].get(), level);
    // The file wrote this reference as coin/Label, the id of the instance and the name of a child,
    // because the child has no id of its own there.
    EXPECT_EQ(p->friends[1].get(), coin->transform()->Find("Label")->sceneObject());

    // Bindings call into the copy.
    p->onPoke.Invoke();
    // The Counter has step 4 and one Hit gives 4, although its object is inactive and the
    // component disabled.
    EXPECT_EQ(hidden->GetComponent<Counter>()->hits, 4);
    // Add counts by the arg from the file, 3, and not by this Counter's step of 7.
    EXPECT_EQ(coin->GetComponent<Counter>()->hits, 3);
    EXPECT_EQ(Obj("Hidden")->GetComponent<Counter>()->hits, 0);
    // This binding has no arg in the file, so the word given to Invoke is what reaches the
    // Counter.
    p->onWord.Invoke("hello");
    EXPECT_EQ(hidden->GetComponent<Counter>()->lastWord, "hello");

    // The cast shows that the panel came back as a RectTransform and not as a plain Transform with
    // similar values.
    auto* rt = dynamic_cast<RectTransform*>(panel->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
    EXPECT_EQ(rt->pivot, Vec2(0, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(12, -34));
    EXPECT_EQ(rt->sizeDelta, Vec2(-20, -40));
}

// Covers what a loaded file cannot contain: a reference into another scene, a listener added by
// code, and siblings moved after they were created.
TEST_F(RoundTrip, ASceneBuiltInCodeSavesWithReferencesOnlyInsideIt) {
    SceneObject* outside = engine.scenes().CreateScene("Other")->CreateObject("Outside");
    SceneObject* a = scene->CreateObject("A");
    SceneObject* b = scene->CreateObject("B", a->transform());
    auto* probe = b->AddComponent<Probe>();
    probe->other = a;
    // The first entry points out of the scene and the second back to the object that holds it, so
    // the two outcomes sit side by side in one list.
    probe->friends = {Ref<SceneObject>(outside), Ref<SceneObject>(b)};
    probe->mood = Mood::Angry;
    probe->onPoke.AddPersistentListener([] {});
    b->AddComponent<Counter>()->hits = 5;
    // Sibling order changed after creation is what is saved.
    scene->CreateObject("C", a->transform())->transform()->SetAsFirstSibling();
    scene->CreateObject("Root2")->transform()->SetSiblingIndex(0);

    const serialize::Json saved = serialize::SaveSceneJson(*scene);
    const auto& objects = saved["objects"];
    // A, B, C and Root2 make four. Outside belongs to the other scene and must not be saved along
    // with them.
    ASSERT_EQ(objects.size(), 4u);
    // Listeners added by code are not bindings of a file and are not written.
    EXPECT_FALSE(objects[3]["components"][0].contains("onPoke"));
    std::vector<std::string> order;
    for (const auto& o : objects) order.push_back(o["name"]);
    // Each object is followed by its children in sibling order. Root2 was made last but moved to
    // the front, and C was moved ahead of B.
    EXPECT_EQ(order, (std::vector<std::string>{"Root2", "A", "C", "B"}));
    EXPECT_EQ(objects[3]["parent"], objects[1]["id"]);
    const auto& probeJson = objects[3]["components"][0];
    EXPECT_EQ(probeJson["type"], "Probe");
    EXPECT_EQ(probeJson["mood"], "Angry");
    // References are written with the ids given in the saved file, so the expected id is read from
    // the document itself.
    EXPECT_EQ(probeJson["other"], (serialize::Json{{"ref", objects[1]["id"]}}));
    // A reference that leaves the saved scene is written empty.
    EXPECT_TRUE(probeJson["friends"][0].is_null());

    Scene* copy = engine.scenes().CreateScene("Copy");
    std::string error;
    ASSERT_TRUE(serialize::LoadSceneJson(saved, "code.json", *copy, error)) << error;
    SceneObject* b2 = Obj("B", copy);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->GetComponent<Probe>()->other.get(), Obj("A", copy));
    // The empty entry keeps its place in the list, so the second friend is still at index 1 after
    // loading.
    EXPECT_EQ(b2->GetComponent<Probe>()->friends[1].get(), b2);
    EXPECT_EQ(b2->GetComponent<Counter>()->hits, 5);
    // Sibling order is not a field in the file. It comes back from the order in which the objects
    // are listed, for roots here and for children on the next line.
    EXPECT_EQ(copy->GetRootObjects()[0]->name, "Root2");
    EXPECT_EQ(Obj("A", copy)->transform()->GetChild(0)->sceneObject()->name, "C");
    EXPECT_EQ(serialize::SaveSceneJson(*copy), saved);
}

// Covers the functions that take a path, where the other tests pass JSON in memory.
TEST_F(RoundTrip, SceneFilesAreWrittenWholeAndReadBack) {
    LoadOk(R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Counter", "step": 3}]},
                            {"id": "b", "name": "B", "parent": "a"}]})");
    // Starts as an empty folder of its own, so the count of entries below includes only what the
    // save made.
    TempDir dir;
    const std::string path = dir.str() + "/Saved.json";
    std::string error;
    ASSERT_TRUE(serialize::SaveSceneFile(path, *scene, error)) << error;
    // Only the file itself is left: the partial copy it was written through is renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()),
                            std::filesystem::directory_iterator()),
              1);
    Scene* copy = engine.scenes().CreateScene("Copy");
    ASSERT_TRUE(serialize::LoadSceneFile(path, *copy, error)) << error;
    EXPECT_EQ(Obj("A", copy)->GetComponent<Counter>()->step, 3);
    EXPECT_EQ(Obj("B", copy)->transform()->parent(), Obj("A", copy)->transform());

    // Into a folder that does not exist: an error, and nothing is left behind.
    EXPECT_FALSE(serialize::SaveSceneFile(dir.str() + "/missing/Saved.json", *scene, error));
    // The message begins with the path that was asked for, not with the name of a partial copy.
    EXPECT_EQ(error, dir.str() + "/missing/Saved.json: cannot be written");
}

}  // namespace
}  // namespace peekaro::testing
