/*
 * Copies live object trees with serialize::Instantiate and checks that the result is a separate
 * tree with the same settings, components and wiring. A test loads a small JSON scene, finds
 * objects by name with Obj, passes the root and an optional new parent to Instantiate, then
 * compares copy and original. A failed call returns null and leaves its reason in the error
 * string, so the success checks print that string. Probe's wake counter is shared by all Probes,
 * so tests that use it pin its value before copying. Gauge supplies the one field whose value can
 * be read out but refused on the way back in.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SerializeTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"

namespace peekaro::testing {

// Refuses a limit above 100 when set from data, while code may set any: a field that writes
// a value it cannot read back.
class Gauge : public Component {
  public:
    const char* TypeName() const override { return "Gauge"; }
    int32_t limit = 0;
};

// A copy reads the value through the getter and hands it to the setter, so the setter is where a
// bad value surfaces. The text it throws ends up in the error string of the failing copy.
PEEKARO_COMPONENT_TYPE(Gauge, [](auto& t) {
    t.Property(
        "limit",
        [](Gauge& g, int32_t v) {
            // The bound is inclusive: 100 is stored, 101 throws. The throw comes before the
            // assignment, so a refused value leaves the old limit in place.
            if (v > 100) throw std::invalid_argument("limit above 100");
            g.limit = v;
        },
        [](const Gauge& g) { return g.limit; });
});

namespace {

using Instantiating = SerializeTest;

// Lists direct children only, in sibling order, so a comparison checks names and order at once.
// Grandchildren such as B1 need a call on their own parent.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (Transform* t : o.transform()->children()) out.push_back(t->sceneObject()->name);
    return out;
}

// Rotations computed in floats rarely land on exact values, so world-space results are compared
// per axis with a small tolerance. Local values that were merely copied are compared exactly
// instead.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Instantiating, CopiesTheTreeWithSettingsTransformsAndFieldsInChildOrder) {
    LoadOk(R"({"objects": [
        {"id": "r", "name": "Tree", "tag": "Prop", "layer": 9,
         "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 3, 1]},
         "components": [{"type": "Probe", "count": 4, "label": "bark", "numbers": [1, 2],
                         "point": [1, 2, 3], "mood": "Happy"},
                        {"type": "Counter", "enabled": false, "step": 3}]},
        {"id": "a", "name": "A", "parent": "r", "transform": {"position": [0, 1]}},
        {"id": "b", "name": "B", "parent": "r", "active": false},
        {"id": "b1", "name": "B1", "parent": "b", "layer": 4},
        {"id": "c", "name": "C", "parent": "r",
         "rectTransform": {"anchorMin": [0, 1], "pivot": [0, 0.5], "anchoredPosition": [4, -8],
                           "sizeDelta": [30, 40]}}
    ]})");
    SceneObject* original = Obj("Tree");
    // Counted after loading, so the later difference is due to the copy alone.
    const size_t before = scene->objects().size();
    std::string error;
    SceneObject* copy = serialize::Instantiate(*original, nullptr, error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_NE(copy, original);
    // Tree, A, B, B1 and C make five; the grandchild and the inactive branch count as well.
    EXPECT_EQ(scene->objects().size(), before + 5);
    EXPECT_EQ(copy->scene(), scene);
    // With a null parent the copy becomes a root in the original's own scene.
    EXPECT_EQ(copy->transform()->parent(), nullptr);

    EXPECT_EQ(copy->name, "Tree");
    EXPECT_EQ(copy->tag, "Prop");
    EXPECT_EQ(copy->layer, 9);
    EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localRotation(), original->transform()->localRotation());
    EXPECT_EQ(copy->transform()->localScale(), Vec3(2, 3, 1));
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"A", "B", "C"}));

    SceneObject* b = copy->transform()->GetChild(1)->sceneObject();
    EXPECT_FALSE(b->activeSelf());
    // Must be an ASSERT: the next lines call GetChild(0), which needs B1 to be there.
    ASSERT_EQ(ChildNames(*b), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(b->transform()->GetChild(0)->sceneObject()->layer, 4);
    // B1 has no active setting of its own. It is inactive only because its parent B is, so this
    // also shows that B1 hangs under the copied B.
    EXPECT_FALSE(b->transform()->GetChild(0)->sceneObject()->activeInHierarchy());
    // The JSON gives two numbers, [0, 1]; the absent z is read as 0 and stays 0 in the copy.
    EXPECT_EQ(copy->transform()->GetChild(0)->localPosition(), Vec3(0, 1, 0));

    // C was loaded with a rectTransform, so the copy must get the same kind of transform. A plain
    // Transform would make the cast give null.
    auto* rect = dynamic_cast<RectTransform*>(copy->transform()->GetChild(2));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, Vec2(0, 1));
    EXPECT_EQ(rect->pivot, Vec2(0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition(), Vec2(4, -8));
    EXPECT_EQ(rect->sizeDelta, Vec2(30, 40));

    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, original->GetComponent<Probe>());
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->label, "bark");
    EXPECT_EQ(probe->numbers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(probe->point, Vec3(1, 2, 3));
    EXPECT_EQ(probe->mood, Mood::Happy);
    auto* counter = copy->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->enabled());
    EXPECT_EQ(counter->step, 3);
    // Components keep their order.
    EXPECT_EQ(copy->components()[1].get(), probe);
    // The components listed in the JSON start at index 1, not 0, so Probe and Counter are expected
    // at 1 and 2.
    EXPECT_EQ(copy->components()[2].get(), counter);
}

TEST_F(Instantiating, KeepsLocalPlacementUnderTheNewParentSoTheWorldPlacementFollowsIt) {
    LoadOk(R"({"objects": [
        {"id": "p", "name": "Holder", "transform": {"position": [10, 5], "rotation": 90, "scale": 2}},
        {"id": "r", "name": "Tree", "transform": {"position": [1, 0], "rotation": 30, "scale": [1, 2]}},
        {"id": "leaf", "name": "Leaf", "parent": "r", "transform": {"position": [0, 1]}}
    ]})");
    Transform* holder = Obj("Holder")->transform();
    SceneObject* original = Obj("Tree");
    std::string error;
    SceneObject* copy = serialize::Instantiate(*original, holder, error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->transform()->parent(), holder);
    EXPECT_EQ(ChildNames(*Obj("Holder")), (std::vector<std::string>{"Tree"}));
    // The local value is carried over and the world position is allowed to change. Keeping the
    // world position (1, 0) under this holder would have needed a local position of (-2.5, 4.5).
    EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 0, 0));
    // 90 degrees and twice the size: (1, 0) lands 2 units above the holder.
    ExpectNear(copy->transform()->position(), Vec3(10, 7, 0));
    // The holder's 90 degrees plus the copy's own 30.
    EXPECT_NEAR(copy->transform()->rotation().EulerZ(), 120, 1e-3);
    // The holder's single number 2 scales every axis, and the original's absent third scale reads
    // as 1, so (1, 2, 1) becomes (2, 4, 2).
    ExpectNear(copy->transform()->lossyScale(), Vec3(2, 4, 2));
    Transform* leaf = copy->transform()->GetChild(0);
    // The original is a root, so its leaf's world position is the copy's leaf's position in the
    // holder's frame.
    ExpectNear(leaf->position(),
               holder->TransformPoint(original->transform()->GetChild(0)->position()));
    // The original stays where it was.
    EXPECT_EQ(original->transform()->parent(), nullptr);
    ExpectNear(original->transform()->position(), Vec3(1, 0, 0));
}

TEST_F(Instantiating, ReferencesInsideTheCopyPointAtTheCopiesAndOthersAtTheOriginals) {
    // The ids "r" and "leaf" lie inside the copied tree and "out" lies outside it. The friends
    // list and the event bindings mix both kinds, so each entry has to be mapped by itself rather
    // than the field as a whole.
    LoadOk(R"({"objects": [
        {"id": "out", "name": "Outside", "components": [{"type": "Counter"}]},
        {"id": "gone", "name": "Gone"},
        {"id": "r", "name": "Tree", "components": [
            {"type": "Counter", "step": 2},
            {"type": "Probe", "other": {"ref": "leaf"}, "anchor": {"ref": "leaf"},
             "counter": {"ref": "r"}, "friends": [{"ref": "leaf"}, {"ref": "out"}, {"ref": "r"}],
             "onPoke": [{"target": "r", "component": "Counter", "call": "Hit"},
                        {"target": "out", "component": "Counter", "call": "Hit"}]}]},
        {"id": "leaf", "name": "Leaf", "parent": "r",
         "components": [{"type": "Probe", "other": {"ref": "out"}, "watched": {"ref": "r"}}]}
    ]})");
    SceneObject* original = Obj("Tree");
    SceneObject* outside = Obj("Outside");
    // A reference to an object destroyed before the copy stays empty in the copy.
    original->GetComponent<Probe>()->anyComponent = Obj("Gone")->transform();
    Destroy(Obj("Gone"));
    // Runs a frame so that the object is really gone before the copy reads the reference to it.
    engine.Step(1.0f / 60);

    std::string error;
    SceneObject* copy = serialize::Instantiate(*original, nullptr, error);
    ASSERT_NE(copy, nullptr) << error;
    SceneObject* leaf = copy->transform()->GetChild(0)->sceneObject();
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->other.get(), leaf);
    EXPECT_EQ(probe->anchor.get(), leaf->transform());
    // The JSON named only the object "r", and the field's type picked the Counter on it. The copy
    // has to lead to the Counter on the copied object.
    EXPECT_EQ(probe->counter.get(), copy->GetComponent<Counter>());
    ASSERT_EQ(probe->friends.size(), 3u);
    EXPECT_EQ(probe->friends[0].get(), leaf);
    EXPECT_EQ(probe->friends[1].get(), outside);
    EXPECT_EQ(probe->friends[2].get(), copy);
    EXPECT_FALSE(probe->anyComponent);
    EXPECT_EQ(leaf->GetComponent<Probe>()->other.get(), outside);

    // The copy's event calls the copy's counter and the same outside counter.
    probe->onPoke.Invoke();
    // Hit adds the counter's step: 2 on the copy, carried over from the original, and 1 on the
    // outside counter, which sets no step. A binding still aimed at the original would show up as
    // 2 hits there.
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 2);
    EXPECT_EQ(original->GetComponent<Counter>()->hits, 0);
    EXPECT_EQ(outside->GetComponent<Counter>()->hits, 1);
    // A copy of a copy still resolves its own references.
    SceneObject* second = serialize::Instantiate(*copy, nullptr, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(second->GetComponent<Probe>()->other.get(),
              second->transform()->GetChild(0)->sceneObject());
}

TEST_F(Instantiating, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    LoadOk(R"({"objects": [
        {"id": "r", "name": "Tree", "active": false,
         "components": [{"type": "Probe", "count": 6, "other": {"ref": "leaf"}}]},
        {"id": "leaf", "name": "Leaf", "parent": "r"}
    ]})");
    // Loading an inactive object wakes nothing, so the counts below belong to the copy.
    ASSERT_EQ(Probe::awakeCalls, 0);
    std::string error;
    SceneObject* copy = serialize::Instantiate(*Obj("Tree"), nullptr, error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_FALSE(copy->activeSelf());
    // A frame gives a delayed wake the chance to show itself before the count is checked again.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Probe::awakeCalls, 0);

    copy->SetActive(true);
    // SetActive wakes the copy at once, with no frame in between. The original stays inactive, so
    // the count is exactly 1.
    EXPECT_EQ(Probe::awakeCalls, 1);
    auto* probe = copy->GetComponent<Probe>();
    // Awake saw the fields and references already in place.
    EXPECT_EQ(probe->countAtAwake, 6);
    EXPECT_EQ(probe->otherAtAwake, copy->transform()->GetChild(0)->sceneObject());
}

TEST_F(Instantiating, AnActiveCopyWakesOnceWhole) {
    LoadOk(R"({"objects": [
        {"id": "r", "name": "Tree", "components": [{"type": "Probe", "count": 2,
                                                     "other": {"ref": "leaf"}}]},
        {"id": "leaf", "name": "Leaf", "parent": "r"}
    ]})");
    ASSERT_EQ(Probe::awakeCalls, 1);
    std::string error;
    SceneObject* copy = serialize::Instantiate(*Obj("Tree"), nullptr, error);
    ASSERT_NE(copy, nullptr) << error;
    // The original's Probe woke during loading and made the count 1. The copy adds one more before
    // Instantiate returns.
    EXPECT_EQ(Probe::awakeCalls, 2);
    EXPECT_EQ(copy->GetComponent<Probe>()->otherAtAwake,
              copy->transform()->GetChild(0)->sceneObject());
}

TEST_F(Instantiating, AFieldThatCannotBeReadBackFailsWithNothingLeftBehind) {
    LoadOk(R"({"objects": [
        {"id": "r", "name": "Tree", "components": [{"type": "Probe"}]},
        {"id": "leaf", "name": "Leaf", "parent": "r", "components": [{"type": "Gauge", "limit": 5}]}
    ]})");
    SceneObject* leaf = Obj("Leaf");
    // Writing the field directly goes around the setter's check. The JSON had to load with an
    // allowed value, here 5.
    leaf->GetComponent<Gauge>()->limit = 500;
    const size_t before = scene->objects().size();
    const int awake = Probe::awakeCalls;
    std::string error;
    EXPECT_EQ(serialize::Instantiate(*Obj("Tree"), nullptr, error), nullptr);
    EXPECT_NE(error.find("copy of \"Tree\""), std::string::npos) << error;
    // The path gives object, component type and field, so a failure deep in a tree can be traced
    // to its source.
    EXPECT_NE(error.find("Leaf.Gauge.limit"), std::string::npos) << error;
    EXPECT_NE(error.find("limit above 100"), std::string::npos) << error;
    EXPECT_EQ(scene->objects().size(), before);
    // Tree's own Probe has nothing wrong with it, yet it must not wake either: one bad field in a
    // child cancels the whole copy.
    EXPECT_EQ(Probe::awakeCalls, awake);
    // Frames go on normally afterwards.
    engine.Step(1.0f / 60);
    EXPECT_EQ(scene->objects().size(), before);
}

// A value held by a shared pointer passes through a copy by identity only while a copy is
// being made.
TEST_F(Instantiating, SharedValuesPassOnlyDuringACopy) {
    auto value = std::make_shared<int>(7);
    EXPECT_TRUE(serialize::SharedValues::Share(value).is_null());
    // No copy is in progress here, so Share yields a null JSON value and Take finds nothing, even
    // for an entry that names index 0.
    EXPECT_EQ(serialize::SharedValues::Take<int>(serialize::Json{{"sharedValue", 0}}), nullptr);
}

}  // namespace
}  // namespace peekaro::testing
