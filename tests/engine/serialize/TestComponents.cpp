// Registration of the test components and prefabs, the way a library registers its own.

#include <stdexcept>

#include "SerializeTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"

namespace peekaro::testing {

// Only step and hits are open to a scene file; lastA, lastB, lastWord and reports change solely
// through the operations, so a test reads them to see which binding ran. Reset has no member
// function behind it: the lambda zeroes hits and leaves step alone.
PEEKARO_COMPONENT_TYPE(Counter, [](auto& t) {
    t.Field("step", &Counter::step)
        .Field("hits", &Counter::hits)
        .Operation("Hit", &Counter::Hit)
        .Operation("Add", &Counter::Add)
        .Operation("Pair", &Counter::Pair)
        .Operation("Word", &Counter::Word)
        .Operation("Report", &Counter::Report)
        .Operation("Reset", std::function<void(Counter&)>([](Counter& c) { c.hits = 0; }));
});

PEEKARO_COMPONENT_TYPE(Probe, [](auto& t) {
    t.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("weight", &Probe::weight)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("point", &Probe::point)
        .Field("tint", &Probe::tint)
        .Field("area", &Probe::area)
        .Field("mood", &Probe::mood)
        .Field("numbers", &Probe::numbers)
        .Field("words", &Probe::words)
        .Field("friends", &Probe::friends)
        .Field("other", &Probe::other)
        .Field("anchor", &Probe::anchor)
        .Field("counter", &Probe::counter)
        .Field("anyComponent", &Probe::anyComponent)
        .Field("onPoke", &Probe::onPoke)
        .Field("onPair", &Probe::onPair)
        .Field("onWord", &Probe::onWord)
        .Property("level", &Probe::SetLevel, &Probe::level)
        .Property(
            "aim",
            [](Probe& p, const Vec2& v) {
                // The count shows that a value arrived through the setter and how many times,
                // which a plain field could not tell.
                p.aim = v;
                ++p.aimSets;
            },
            [](const Probe& p) { return p.aim; })
        .Property("watched", [](Probe& p, const Ref<SceneObject>& r) {
            // Records whether the reference already led to an object at the moment it was set.
            // Looking at watched after loading could not show that.
            p.watched = r;
            p.watchedWasResolvedWhenSet = static_cast<bool>(r);
        });
});

PEEKARO_COMPONENT_TYPE(AbstractPart, [](auto&) {});

namespace {

// A coin: a root with a Counter and a child "Label" with a Probe.
SceneObject* TestCoin(Scene& scene, Transform* parent) {
    // Both values differ from the defaults (step 1, count 0), so a test can tell them from
    // untouched components. One Hit on this Counter adds 10.
    SceneObject* root = scene.CreateObject("Coin", parent);
    root->AddComponent<Counter>()->step = 10;
    SceneObject* label = scene.CreateObject("Label", root->transform());
    label->AddComponent<Probe>()->count = 7;
    return root;
}

SceneObject* TestPanel(Scene& scene, Transform* parent) {
    SceneObject* root = scene.CreateObject<RectTransform>("Panel", parent);
    scene.CreateObject<RectTransform>("Title", root->transform());
    return root;
}

// Throws only after HalfMade and its Probe are in the scene, so a caller meets a failure that has
// already left objects behind under parent.
SceneObject* TestBroken(Scene& scene, Transform* parent) {
    scene.CreateObject("HalfMade", parent)->AddComponent<Probe>();
    throw std::runtime_error("out of parts");
}

}  // namespace

// Mood is registered ahead of Probe, which has a Mood field. In the tree template the id "root"
// serves twice: for other, a reference to an object, and for counter, a reference to a component
// on that object.
void RegisterTestComponents() {
    serialize::RegisterEnum<Mood>(
        "Mood", {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry}});
    RegisterCounterComponent();
    RegisterProbeComponent();
    RegisterAbstractPartComponent();
    serialize::PrefabRegistry::Register("TestCoin", TestCoin);
    serialize::PrefabRegistry::Register("TestPanel", TestPanel);
    serialize::PrefabRegistry::Register("TestBroken", TestBroken);
    // A template in the scene-file form: a tree whose leaf refers to its own root.
    serialize::PrefabRegistry::RegisterJson("TestJsonTree", serialize::Json::parse(R"({"objects": [
        {"id": "root", "name": "Tree", "components": [{"type": "Counter", "step": 5}]},
        {"id": "leaf", "name": "Leaf", "parent": "root",
         "components": [{"type": "Probe", "other": {"ref": "root"}, "counter": {"ref": "root"}}]}
    ]})"),
                                            "prefabs/Tree.json");
}

}  // namespace peekaro::testing
