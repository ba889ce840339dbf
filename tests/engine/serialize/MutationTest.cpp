// Damaged versions of a valid file: every one loads or fails with one message, never crashes,
// and a failure leaves the scene empty without any lifecycle call.

#include <gtest/gtest.h>

#include <random>

#include "SerializeTestSupport.h"

namespace peekaro::testing {
namespace {

using serialize::Json;

// The starting point for both tests, which damage a copy of it. It uses local and registered
// prefabs, overrides, references, bindings and both kinds of transform, so that a random edit can
// hit each of these. It must load as it stands, and the first test checks that before it changes
// anything.
const char* kValid = R"({
  "prefabs": {"Bush": {"objects": [
    {"id": "r", "name": "Bush", "components": [{"type": "Counter"}]},
    {"id": "l", "name": "Leaf", "parent": "r", "components": [{"type": "Probe", "other": {"ref": "r"}}]}]}},
  "objects": [
    {"id": "root", "name": "Level", "tag": "Level", "layer": 3,
     "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 2, 1]}},
    {"id": "hidden", "name": "Hidden", "parent": "root", "active": false,
     "components": [{"type": "Counter", "step": 4, "enabled": false}]},
    {"id": "probe", "parent": "root", "components": [{"type": "Probe",
        "flag": true, "count": 42, "label": "x", "offset": [0.5, -0.25], "tint": "#336699cc",
        "area": {"x": -1, "y": -2, "width": 3, "height": 4}, "mood": "Happy",
        "numbers": [5, 6], "friends": [{"ref": "root"}, {"ref": "coin/Label"}],
        "other": {"ref": "hidden"}, "counter": {"ref": "hidden"}, "aim": [9, 8], "watched": {"ref": "ui"},
        "onPoke": [{"target": "hidden", "component": "Counter", "call": "Add", "arg": 2}],
        "onPair": [{"target": "hidden", "component": "Counter", "call": "Pair"}]}]},
    {"id": "ui", "rectTransform": {"anchorMin": [0, 0], "sizeDelta": [-20, -40]}},
    {"id": "coin", "prefab": "TestCoin", "parent": "root",
     "components": [{"type": "Counter", "step": 7}],
     "overrides": {"Label": {"active": false, "components": [{"type": "Probe", "count": 9}]}}},
    {"id": "bush", "prefab": "Bush", "parent": "coin", "overrides": {"Leaf": {"layer": 2}}},
    {"id": "tree", "prefab": "TestJsonTree"}
]})";

// Lists a pointer to every value in the document, parents before their children. For {"a": [5]}
// the result is the empty pointer for the root, then /a, then /a/0.
void CollectPointers(const Json& j, const Json::json_pointer& at,
                     std::vector<Json::json_pointer>& out) {
    // The value itself is added whatever its type, so the list has at least one entry and a random
    // pick from it is always possible.
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) CollectPointers(*it, at / it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at / i, out);
}

// Each test gets its own fixture object, so the two counters start from zero in each.
class Mutation : public SerializeTest {
  protected:
    // Loads text; afterwards the scene is empty again.
    void Check(const std::string& text) {
        // Successful rounds wake Probes and the counter keeps rising, so a failed round is
        // compared with the value just before it and not with zero.
        const int awakeBefore = Probe::awakeCalls;
        std::string error;
        if (Load(text, error, nullptr, "levels/Fuzz.json")) {
            ++loaded;
            for (SceneObject* o : scene->GetRootObjects()) Destroy(o);
            // The scene is checked only after a step, so the check does not depend on Destroy
            // removing objects at once.
            engine.Step(1.0f / 60);
            // A fatal assertion only leaves this function. The callers look at HasFatalFailure to
            // end their loops.
            ASSERT_TRUE(scene->objects().empty()) << text;
            return;
        }
        ++failed;
        ASSERT_EQ(error.rfind("levels/Fuzz.json: ", 0), 0u) << error;
        // Damaged text can itself contain line breaks, and the message must stay on one line even
        // when it quotes that text.
        ASSERT_EQ(error.find('\n'), std::string::npos) << error;
        ASSERT_TRUE(scene->objects().empty()) << text;
        ASSERT_EQ(Probe::awakeCalls, awakeBefore) << text;
    }
    int loaded = 0, failed = 0;
};

TEST_F(Mutation, DamagedDocumentsLoadOrFailCleanly) {
    const Json valid = Json::parse(kValid);
    std::string error;
    // Loaded directly and not through Check, so the undamaged file does not count towards the
    // totals.
    ASSERT_TRUE(Load(kValid, error)) << error;
    for (SceneObject* o : scene->GetRootObjects()) Destroy(o);
    engine.Step(1.0f / 60);

    // Some values have the wrong type, others are just out of range, such as 32 for a layer. Ids
    // and type names taken from the file can produce duplicates, cycles and references to the
    // wrong object.
    const Json pool[] = {nullptr,
                         true,
                         false,
                         0,
                         -1,
                         32,
                         3000000000LL,
                         2.5,
                         "",
                         "zz",
                         "root",
                         "coin/Label",
                         "Counter",
                         "Probe",
                         Json::array(),
                         Json::object(),
                         Json::array({1, 2}),
                         Json{{"ref", "zz"}},
                         Json{{"ref", "root"}},
                         Json{{"type", "Probe"}},
                         Json{{"id", "root"}}};
    // The fixed seed makes each run damage the file in the same way, so a failure can be repeated.
    std::mt19937 rng(20261223);
    for (int round = 0; round < 800; ++round) {
        Json doc = valid;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // Collected again for each edit, since the edit before may have removed or replaced
            // the values the old pointers led to.
            std::vector<Json::json_pointer> pointers;
            CollectPointers(doc, Json::json_pointer(), pointers);
            const auto& at = pointers[rng() % pointers.size()];
            // The root has no parent to be removed from, so it is always replaced. Elsewhere about
            // two edits in three replace the value and the rest remove it.
            if (at.empty() || rng() % 3) {
                doc[at] = pool[rng() % std::size(pool)];
            } else {
                Json& parent = doc[at.parent_pointer()];
                // The last part of a pointer is text. An object takes it as a key, but a list
                // needs it turned into an index.
                if (parent.is_object())
                    parent.erase(at.back());
                else
                    parent.erase(static_cast<size_t>(std::stoul(at.back())));
            }
        }
        Check(doc.dump());
        // Stops at the first broken rule, so that one fault does not fill the output with hundreds
        // of rounds.
        if (HasFatalFailure()) return;
    }
    // The mutations reach both outcomes.
    EXPECT_GT(loaded, 30);
    // Both minimums guard the test itself: if nearly every round ended the same way, the other
    // branch of Check would hardly be tried.
    EXPECT_GT(failed, 300);
}

// Damages the characters instead of the parsed values, so the parser sees broken syntax as well as
// wrong content.
TEST_F(Mutation, DamagedTextLoadsOrFailsCleanly) {
    const std::string valid = kValid;
    std::mt19937 rng(7);
    // Mostly characters with a meaning in JSON. The byte 0xff cannot occur in valid UTF-8, and the
    // zero byte would end a plain C string early.
    const char bytes[] = {'{',  '}',  '[', ']', '"', ',',    ':',
                          '\\', '\n', '0', 'e', '-', '\xff', '\0'};
    for (int round = 0; round < 800; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The text cannot become empty: four edits remove at most 32 characters, far fewer
            // than it has.
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = bytes[rng() % std::size(bytes)];
                    break;
                case 1:
                    // Removes one to eight characters. Near the end erase takes only what is left.
                    text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    text.insert(at, 1, bytes[rng() % std::size(bytes)]);
                    break;
            }
        }
        Check(text);
        if (HasFatalFailure()) return;
    }
    // Only failures have a minimum here.
    EXPECT_GT(failed, 400);
}

}  // namespace
}  // namespace peekaro::testing
