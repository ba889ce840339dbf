/*
 * Feeds faulty scene files to the loader and compares the error text it returns, most of it word
 * for word. One test walks a table of single faults, from the top-level value down through
 * objects, components, references, bindings and prefabs. The others cover huge or deeply nested
 * values, prefab templates nested past the limit, and text that is not valid JSON. A refused load
 * must also leave the scene as it found it, so the tests check the object list and the Probe call
 * counters after loading. Rewording a loader message means changing the expected text here as
 * well.
 */
#include <gtest/gtest.h>

#include "SerializeTestSupport.h"

namespace peekaro::testing {
namespace {

using Malformed = SerializeTest;

// Both members are plain pointers that own nothing. Literals live for the whole program, but a
// document built at run time must stay in a std::string that outlives the table.
struct BadCase {
    const char* json;
    const char* error;  // after "levels/Test.json: "
};

// A one-object file around a component entry.
std::string WithProbe(const std::string& fields) {
    // The fields are spliced in after a comma, so they must be one or more complete members with
    // no comma at the end, such as "count": 1. Object a has only the Probe and object b has only a
    // Counter, so a reference to a Counter resolves on b and fails on a. In the error paths the
    // Probe is objects[0].components[0].
    return R"({"objects": [{"id": "a", "components": [{"type": "Probe", )" + fields +
           R"(}]}, {"id": "b", "components": [{"type": "Counter"}]}]})";
}

// Each row goes through a full load into the same scene, so a row that left something behind would
// also upset the rows after it. The expected text has three parts: the path of the faulty value,
// what was expected there, and what was found. Lists of allowed names are part of that text, so a
// new Probe field, Counter operation or registered prefab has to be added to the matching row.
TEST_F(Malformed, EveryFaultFailsWithItsFilePathAndExpectation) {
    // These documents are named variables because the table keeps only their c_str() pointers. A
    // temporary from WithProbe would be gone by the time the loop reads it.
    const std::string probeInt = WithProbe(R"("count": "three")");
    // A fraction must be refused, not cut down to 1.
    const std::string probeFloatInt = WithProbe(R"("count": 1.5)");
    // 3000000000 is a whole number but lies above 2147483647, so the message gives the allowed
    // range instead of only asking for an integer.
    const std::string probeBigInt = WithProbe(R"("count": 3000000000)");
    const std::string probeEnum = WithProbe(R"("mood": "Sleepy")");
    // Enum values are given by name. A number gets the same message as an unknown name, so 1 does
    // not pick a member by position.
    const std::string probeEnumNumber = WithProbe(R"("mood": 1)");
    // Five hex digits fit neither the six digits of #rrggbb nor the eight of #rrggbbaa.
    const std::string probeColour = WithProbe(R"("tint": "#12345")");
    // The first element is valid, so the path has to name numbers[1] and not just the list.
    const std::string probeList = WithProbe(R"("numbers": [1, "x"])");
    // One number is too few for a vector. The fault lies in the length, so the path stops at
    // offset and the whole list is quoted.
    const std::string probeVec = WithProbe(R"("offset": [1])");
    // The colour field of Probe is called tint, so this key is unknown and the message lists the
    // names that would work.
    const std::string probeField = WithProbe(R"("colour": 1)");
    // The reference has the right shape, but no object has the id zz.
    const std::string refMissing = WithProbe(R"("other": {"ref": "zz"})");
    // A bare string is refused even though b is a real id. The shape is checked apart from whether
    // the target exists, and has its own message.
    const std::string refShape = WithProbe(R"("other": "b")");
    // Object a exists but has no Counter, which is what this field needs.
    const std::string refNoComponent = WithProbe(R"("counter": {"ref": "a"})");
    // Here the file names the wanted component itself. The message prints component before ref
    // although the file has them the other way round, because the JSON object keeps its keys
    // sorted.
    const std::string refNamedMissing =
        WithProbe(R"("anyComponent": {"ref": "a", "component": "Counter"})");
    // The field other holds an object, so a component key is refused even though b does have a
    // Counter.
    const std::string refObjectWithComponent =
        WithProbe(R"("other": {"ref": "b", "component": "Counter"})");
    // The first reference resolves and the second does not, so the error must point at friends[1].
    const std::string refInList = WithProbe(R"("friends": [{"ref": "b"}, {"ref": "nope"}])");
    // The component type and target are fine, so only the operation name is at fault and the path
    // ends in call.
    const std::string bindOp =
        WithProbe(R"("onPoke": [{"target": "b", "component": "Counter", "call": "Jump"}])");
    // An unknown type is reported at component, although the missing operation list would make
    // call unusable too.
    const std::string bindType =
        WithProbe(R"("onPoke": [{"target": "b", "component": "Kounter", "call": "Hit"}])");
    // Only the target id is quoted in this message, where a faulty reference field quotes its
    // whole object.
    const std::string bindTarget =
        WithProbe(R"("onPoke": [{"target": "a", "component": "Counter", "call": "Hit"}])");
    // The missing object is reported at target, with the same expectation text as a reference
    // field.
    const std::string bindMissingTarget =
        WithProbe(R"("onPoke": [{"target": "q", "component": "Counter", "call": "Hit"}])");
    // Hit takes no argument. The message blames call and not arg, since choosing another operation
    // would also cure the mismatch.
    const std::string bindArgNotTaken = WithProbe(
        R"("onPoke": [{"target": "b", "component": "Counter", "call": "Hit", "arg": 1}])");
    // Add does take one argument, so this time the operation is accepted and the path moves on to
    // arg, where an integer was wanted.
    const std::string bindArgType = WithProbe(
        R"("onPoke": [{"target": "b", "component": "Counter", "call": "Add", "arg": "x"}])");
    // Without an arg, onPoke has nothing to pass on, so an operation that takes two integers
    // cannot be bound to it.
    const std::string bindNeedsArgs =
        WithProbe(R"("onPoke": [{"target": "b", "component": "Counter", "call": "Pair"}])");
    // A missing call is reported as "got nothing", which keeps it apart from an operation name
    // that is not known.
    const std::string bindNoCall =
        WithProbe(R"("onPoke": [{"target": "b", "component": "Counter"}])");
    // A single binding still has to be wrapped in a list, so the fault is reported at onPoke
    // itself without an index.
    const std::string bindShape = WithProbe(R"("onPoke": {"target": "b"})");
    // An unknown key in a binding is reported with its value, 1, while unknown keys of objects and
    // components are reported with their name.
    const std::string bindKey = WithProbe(
        R"("onPoke": [{"target": "b", "component": "Counter", "call": "Hit", "when": 1}])");

    // Where several places could be blamed, the rows fix which one it is. A duplicate id is
    // reported at the later object, naming the earlier one. In the parent cycle a, b, c the first
    // member in file order is reported, objects[1], and the unrelated r is passed over. Faults
    // inside a prefab add one "in the instance at" note per level, innermost first: objects[0]
    // uses A, A uses B at objects[1], and B uses A again at objects[0], so the notes run B, A,
    // then the scene.
    const BadCase cases[] =
        {
            {"[]", R"(expected a scene object like {"objects": [...]}, got [])"},
            {"{}", R"(objects: expected a list of objects, got nothing)"},
            {R"({"objects": {}})", R"(objects: expected a list of objects, got {})"},
            {R"({"objects": [], "extra": 1})",
             R"(extra: expected one of the keys of a scene file (objects, prefabs, meta), got "extra")"},
            {R"({"objects": [3]})",
             R"(objects[0]: expected an object like {"id": "o1", "name": ..., "components": [...]}, got 3)"},
            {R"({"objects": [{"name": "x"}]})",
             R"(objects[0].id: expected a unique string id, got nothing)"},
            {R"({"objects": [{"id": 4}]})",
             R"(objects[0].id: expected a unique non-empty string id, got 4)"},
            {R"({"objects": [{"id": "a/b"}]})",
             R"(objects[0].id: expected an id without "/" (it separates child names in references), got "a/b")"},
            {R"({"objects": [{"id": "a"}, {"id": "b"}, {"id": "a"}]})",
             R"(objects[2].id: expected a unique id, got "a" (also the id of objects[0]))"},
            {R"({"objects": [{"id": "a", "parent": "zz"}]})",
             R"(objects[0].parent: expected the id of an object of this file, got "zz")"},
            {R"({"objects": [{"id": "a", "parent": "a"}]})",
             R"(objects[0].parent: expected the id of another object (an object cannot be its own parent), got "a")"},
            {R"({"objects": [{"id": "r"}, {"id": "a", "parent": "b"}, {"id": "b", "parent": "c"}, {"id": "c", "parent": "a"}]})",
             R"(objects[1].parent: expected a parent that is not one of the object's own descendants (the parents form a cycle), got "b")"},
            {R"({"objects": [{"id": "a", "colour": "red"}]})",
             R"(objects[0].colour: expected one of the keys of an object (id, name, tag, layer, active, parent, transform, rectTransform, components), got "colour")"},
            {R"({"objects": [{"id": "a", "layer": 32}]})",
             R"(objects[0].layer: expected a layer from 0 to 31, got 32)"},
            {R"({"objects": [{"id": "a", "layer": -1}]})",
             R"(objects[0].layer: expected a layer from 0 to 31, got -1)"},
            {R"({"objects": [{"id": "a", "active": "yes"}]})",
             R"(objects[0].active: expected true or false, got "yes")"},
            {R"({"objects": [{"id": "a", "name": 5}]})",
             R"(objects[0].name: expected a string, got 5)"},
            {R"({"objects": [{"id": "a", "transform": {"position": [1, "y"]}}]})",
             R"(objects[0].transform.position: expected a vector like [x, y, z] or [x, y], got a list [1,"y"])"},
            {R"({"objects": [{"id": "a", "transform": {"pos": [1, 2]}}]})",
             R"(objects[0].transform.pos: expected one of the keys of a transform (position, rotation, scale), got "pos")"},
            {R"({"objects": [{"id": "a", "transform": {"rotation": "up"}}]})",
             R"(objects[0].transform.rotation: expected a rotation: z degrees, [x, y, z] euler degrees or a quaternion {"x", "y", "z", "w"}, got "up")"},
            {R"({"objects": [{"id": "a", "transform": {}, "rectTransform": {}}]})",
             R"(objects[0].rectTransform: expected either "transform" or "rectTransform", got both)"},
            {R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
             R"(objects[0].components[0].type: expected a registered component type, got "Nope")"},
            {R"({"objects": [{"id": "a", "components": [{"count": 1}]}]})",
             R"(objects[0].components[0].type: expected the registered type name of the component, got nothing)"},
            {R"({"objects": [{"id": "a", "components": [{"type": "Transform"}]}]})",
             R"(objects[0].components[0].type: expected a component other than the transform (its values go in "transform" or "rectTransform"), got "Transform")"},
            {R"({"objects": [{"id": "a", "components": [{"type": "AbstractPart"}]}]})",
             R"(objects[0].components[0].type: expected a component type that can be created (AbstractPart is abstract or has no default constructor), got "AbstractPart")"},
            {R"({"objects": [{"id": "a", "components": [{"type": "Counter", "enabled": 1}]}]})",
             R"(objects[0].components[0].enabled: expected true or false, got 1)"},
            {probeInt.c_str(),
             R"(objects[0].components[0].count: expected an integer, got "three")"},
            {probeFloatInt.c_str(),
             R"(objects[0].components[0].count: expected an integer, got 1.5)"},
            {probeBigInt.c_str(),
             R"(objects[0].components[0].count: expected an integer from -2147483648 to 2147483647, got 3000000000)"},
            {probeEnum.c_str(),
             R"(objects[0].components[0].mood: expected a member of Mood (Calm, Happy, Angry), got "Sleepy")"},
            {probeEnumNumber.c_str(),
             R"(objects[0].components[0].mood: expected a member of Mood (Calm, Happy, Angry), got 1)"},
            {probeColour.c_str(),
             R"(objects[0].components[0].tint: expected a colour like "#rrggbb", "#rrggbbaa", [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}, got "#12345")"},
            {probeList.c_str(),
             R"(objects[0].components[0].numbers[1]: expected an integer, got "x")"},
            {probeVec.c_str(),
             R"(objects[0].components[0].offset: expected a 2D vector like [x, y] or {"x": .., "y": ..}, got a list [1])"},
            {probeField.c_str(),
             R"(objects[0].components[0].colour: expected a field of Probe (enabled, flag, count, speed, weight, label, offset, point, tint, area, mood, numbers, words, friends, other, anchor, counter, anyComponent, onPoke, onPair, onWord, level, aim, watched), got "colour")"},
            {refMissing.c_str(),
             R"(objects[0].components[0].other: expected a reference to the id of an object of this file, got an object {"ref":"zz"})"},
            {refShape.c_str(),
             R"(objects[0].components[0].other: expected a reference like {"ref": "objectId"} or {"ref": "objectId", "component": "Type"}, got "b")"},
            {refNoComponent.c_str(),
             R"(objects[0].components[0].counter: expected an object with a component Counter, got an object {"ref":"a"})"},
            {refNamedMissing.c_str(),
             R"(objects[0].components[0].anyComponent: expected an object with a component Counter, got an object {"component":"Counter","ref":"a"})"},
            {refObjectWithComponent.c_str(),
             R"(objects[0].components[0].other: expected a reference to an object, without "component", got an object {"component":"Counter","ref":"b"})"},
            {refInList.c_str(),
             R"(objects[0].components[0].friends[1]: expected a reference to the id of an object of this file, got an object {"ref":"nope"})"},
            {bindOp.c_str(),
             R"(objects[0].components[0].onPoke[0].call: expected an operation of Counter (Hit, Add, Pair, Word, Report, Reset), got "Jump")"},
            {bindType.c_str(),
             R"(objects[0].components[0].onPoke[0].component: expected a registered component type, got "Kounter")"},
            {bindTarget.c_str(),
             R"(objects[0].components[0].onPoke[0].target: expected an object with a component Counter, got "a")"},
            {bindMissingTarget.c_str(),
             R"(objects[0].components[0].onPoke[0].target: expected a reference to the id of an object of this file, got "q")"},
            {bindArgNotTaken.c_str(),
             R"(objects[0].components[0].onPoke[0].call: expected an operation taking one argument, as "arg" is given (Hit takes ()), got "Hit")"},
            {bindArgType.c_str(),
             R"(objects[0].components[0].onPoke[0].arg: expected an integer, got "x")"},
            {bindNeedsArgs.c_str(),
             R"(objects[0].components[0].onPoke[0].call: expected an operation taking no arguments (Pair takes (int, int)), got "Pair")"},
            {bindNoCall.c_str(),
             R"(objects[0].components[0].onPoke[0].call: expected a non-empty string, got nothing)"},
            {bindShape.c_str(),
             R"(objects[0].components[0].onPoke: expected a list of bindings like [{"target": "objectId", "component": "Type", "call": "Operation"}], got an object {"target":"b"})"},
            {bindKey.c_str(),
             R"(objects[0].components[0].onPoke[0].when: expected no such key (a binding has target, component, call and arg), got 1)"},
            {R"({"prefabs": {"Bush": {"objects": [{"id": "r"}]}}, "objects": [{"id": "a", "prefab": "Coinn"}]})",
             R"(objects[0].prefab: expected the name of a prefab of this file or a registered one (Bush, TestBroken, TestCoin, TestJsonTree, TestPanel), got "Coinn")"},
            {R"({"objects": [{"id": "a", "prefab": "TestBroken"}]})",
             R"(objects[0].prefab: Prefab "TestBroken" failed: out of parts)"},
            {R"({"objects": [{"id": "a", "prefab": "TestCoin", "overrides": {"Lable": {}}}]})",
             R"(objects[0].overrides.Lable: expected the path of a descendant of the prefab's root, got "Lable")"},
            {R"({"objects": [{"id": "a", "prefab": "TestCoin", "rectTransform": {}}]})",
             R"(objects[0].rectTransform: expected "transform": this object's prefab root has a Transform, not a RectTransform)"},
            {R"({"objects": [{"id": "a", "prefab": "TestCoin", "components": [{"type": "Counter", "step": true}]}]})",
             R"(objects[0].components[0].step: expected an integer, got true)"},
            {R"({"objects": [{"id": "a", "prefab": "TestCoin", "components": [{"type": "Counter"}, {"type": "Counter"}]}]})", R"(objects[0].components[1].type: expected a component type listed once for a prefab instance's object, got "Counter")"},
            {R"({"objects": [{"id": "a", "prefab": "TestCoin", "tag": "Coin", "extra": 1}]})",
             R"(objects[0].extra: expected one of the keys of a prefab instance (id, prefab, parent, name, tag, layer, active, transform, rectTransform, components, overrides), got "extra")"},
            {R"({"prefabs": {"Bush": {"objects": [{"id": "r", "components": [{"type": "Probe", "count": "x"}]}]}},
             "objects": [{"id": "k"}, {"id": "a", "prefab": "Bush"}]})",
             R"(prefabs.Bush.objects[0].components[0].count: expected an integer, got "x" (in the instance at objects[1].prefab))"},
            {R"({"prefabs": {"Bush": {"objects": [{"id": "r", "components": [{"type": "Probe", "other": {"ref": "k"}}]}]}},
             "objects": [{"id": "k"}, {"id": "a", "prefab": "Bush"}]})",
             R"(prefabs.Bush.objects[0].components[0].other: expected a reference to the id of an object of this file, got an object {"ref":"k"} (in the instance at objects[1].prefab))"},
            {R"({"prefabs": {"Bush": {"objects": [{"id": "r"}, {"id": "s"}]}}, "objects": [{"id": "a", "prefab": "Bush"}]})",
             R"(prefabs.Bush.objects: expected one root object (without "parent"), got 2 (in the instance at objects[0].prefab))"},
            {R"({"prefabs": {"A": {"objects": [{"id": "r"}, {"id": "b", "prefab": "B", "parent": "r"}]},
                         "B": {"objects": [{"id": "r", "prefab": "A"}]}},
             "objects": [{"id": "a", "prefab": "A"}]})",
             R"(prefabs.A: expected a prefab that does not contain itself, got "A" (in the instance at prefabs.B.objects[0].prefab) (in the instance at prefabs.A.objects[1].prefab) (in the instance at objects[0].prefab))"},
            {R"({"prefabs": {"Bush": {"objects": [], "meta": 1}}, "objects": [{"id": "a", "prefab": "Bush"}]})",
             R"(prefabs.Bush.meta: expected one of the keys of a prefab template (objects), got "meta" (in the instance at objects[0].prefab))"},
            {R"({"prefabs": [], "objects": []})",
             R"(prefabs: expected prefab templates by name like {"Coin": {"objects": [...]}}, got [])"},
            {R"({"objects": [{"id": "a", "prefab": "TestJsonTree", "overrides": {"Leaf": {"layer": 40}}}]})",
             R"(objects[0].overrides.Leaf.layer: expected a layer from 0 to 31, got 40)"},
        };
    // An object that was there before: a failed load must leave it, and the scene, as they were.
    SceneObject* keep = scene->CreateObject("Keep");
    // This Probe wakes as soon as it is added, which sets the count that the failed loads must not
    // change.
    keep->AddComponent<Probe>();
    // The later checks compare with fixed numbers, so the test stops here if the counter did not
    // start from zero.
    ASSERT_EQ(Probe::awakeCalls, 1);
    for (const auto& c : cases) {
        // Adds the document to every failure message in this round, as the line number alone would
        // not tell which row failed.
        SCOPED_TRACE(c.json);
        // A new string for each row keeps the message of the row before from being taken for this
        // one.
        std::string error;
        EXPECT_FALSE(Load(c.json, error));
        // The whole message is compared, so extra text at the end fails too. The table leaves out
        // the file prefix and it is added here.
        EXPECT_EQ(error, std::string("levels/Test.json: ") + c.error);
        // Stops the test if the list is not exactly one long, since the next line reads its first
        // element.
        ASSERT_EQ(scene->objects().size(), 1u);
        // Comparing addresses shows that the same object is still there, not a new one with the
        // same name.
        EXPECT_EQ(scene->objects()[0].get(), keep);
        EXPECT_EQ(keep->transform()->childCount(), 0);
    }
    // Nothing that was created for a failed load ever woke or was told it was destroyed.
    EXPECT_EQ(Probe::awakeCalls, 1);
    // The object made before the loop is still alive as well, so zero is the right count for the
    // whole test so far.
    EXPECT_EQ(Probe::destroyCalls, 0);
    // The scene still works.
    LoadOk(R"({"objects": [{"id": "a", "components": [{"type": "Probe"}]}]})");
    // One call from the object made first and one from this load.
    EXPECT_EQ(Probe::awakeCalls, 2);
}

// Error messages quote the value they found, so a huge value must be shortened. Both quotes come
// to 60 characters, counting the three dots.
TEST_F(Malformed, HugeAndDeeplyNestedValuesGiveShortMessages) {
    // The brackets balance, so this is valid JSON that parses and is then refused as the value of
    // count. At 100000 levels, a step that calls itself once per level would need as many stack
    // frames.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(Load(WithProbe(R"("count": )" + deep), error));
    // 57 brackets and three dots make 60 characters. The words "a list" come before the quote and
    // are not counted in it.
    EXPECT_EQ(error,
              "levels/Test.json: objects[0].components[0].count: expected an integer, got a "
              "list " +
                  std::string(57, '[') + "...");
    std::string longText(5000, 'x');
    // The closing quote is added by hand, since the raw literal ends right after the opening one.
    EXPECT_FALSE(Load(WithProbe(R"("count": ")" + longText + "\""), error));
    // The opening quote counts as well: 1 + 56 + 3 = 60. The closing quote is cut off with the
    // rest of the text.
    EXPECT_EQ(error,
              "levels/Test.json: objects[0].components[0].count: expected an integer, got \"" +
                  std::string(56, 'x') + "...");
    // The fixture's scene had no objects before, so any object here would come from one of the
    // refused loads.
    EXPECT_TRUE(scene->objects().empty());
}

// The limit on depth is separate from the check for a prefab that contains itself. A long chain
// without a cycle must still be stopped.
TEST_F(Malformed, PrefabTemplatesNestOnlyToALimit) {
    // P0 contains P1 contains ... P40: distinct templates, so only the depth stops them.
    serialize::Json doc = {{"objects", {{{"id", "a"}, {"prefab", "P0"}}}}};
    // Builds 41 templates, well past the limit of 32, so the load cannot succeed just by reaching
    // the end of the chain.
    for (int i = 0; i <= 40; ++i) {
        // The braces stand for a list, an object and a key with its value, giving [{"id": "r"}].
        // With one pair less this would be the object itself, and the child below could not be
        // appended.
        serialize::Json objects = {{{"id", "r"}}};
        // The last template, P40, has no child, so no template names a prefab that does not exist.
        if (i < 40)
            objects.push_back(
                {{"id", "c"}, {"parent", "r"}, {"prefab", "P" + std::to_string(i + 1)}});
        // Indexing creates the prefabs object on the first round, as the document starts without
        // one.
        doc["prefabs"]["P" + std::to_string(i)] = {{"objects", objects}};
    }
    std::string error;
    // The document is already parsed, so it goes to the loader directly and the prefix is the name
    // given here.
    EXPECT_FALSE(serialize::LoadSceneJson(doc, "deep.json", *scene, error));
    // Searching backwards from position 0 finds a match only at the very start, so this tests the
    // beginning and leaves the rest of the message open. P0 is at depth 1 and P31 at depth 32, so
    // P32 is the first one refused.
    EXPECT_EQ(
        error.rfind(
            "deep.json: prefabs.P32: expected prefabs nested at most 32 deep, got \"P32\" deeper",
            0),
        0u)
        << error;
    // The refusal comes when 32 levels are already open, and none of their objects may stay in the
    // scene.
    EXPECT_TRUE(scene->objects().empty());
}

TEST_F(Malformed, SyntaxErrorsGiveLineAndColumn) {
    // Unlike the table of the first test, the expected text here includes the file prefix.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"",
         "levels/Test.json: invalid JSON at line 1, column 1: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {"{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}",
         "levels/Test.json: invalid JSON at line 3, column 16: syntax error while parsing object "
         "key - "
         "unexpected '}'; expected string literal"},
        {"{\"objects\": [tru]}",
         "levels/Test.json: invalid JSON at line 1, column 17: syntax error while parsing value - "
         "invalid literal; last read: '\"objects\": [tru]'"},
        // Well-formed, but beyond what a double holds: refused the same way, never thrown.
        {"{\"objects\":[{\"id\":\"o1\",\"transform\":{\"position\":[1e400,0]}}]}",
         "levels/Test.json: invalid JSON: number overflow parsing '1e400'"},
        {"1e999", "levels/Test.json: invalid JSON: number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.text, error));
        // These messages contain the JSON library's own wording, so an update of that library can
        // change them.
        EXPECT_EQ(error, c.error);
    }
    // Checked once after the loop, as an object left by any of the loads would still be in the
    // scene.
    EXPECT_TRUE(scene->objects().empty());
}

}  // namespace
}  // namespace peekaro::testing
