// The capture and rebuild commands on a small level whose props carry PropData: the record's
// shape, a capture and rebuild that give back the same placements in a level that still loads
// and passes the validator, templates from another file, and the usage and file errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/SceneFile.h"
#include "game/leveldata/LevelData.h"
#include "levels/LevelCapture.h"
#include "levels/LevelCheck.h"
#include "support/TestSupport.h"

namespace peekaro::levels {
namespace {

namespace fs = std::filesystem;
using serialize::Json;

// Must be defined before the paths below, which are built from it during static initialisation in
// the order of this file.
const fs::path kFixtures = fs::path(PEEKARO_SOURCE_DIR) / "tests/tools/levels/fixtures";
const std::string kLevel = (kFixtures / "capture-level.json").string();
const std::string kTemplates = (kFixtures / "capture-templates.json").string();
const std::string kBadRecord = (kFixtures / "capture-bad-record.json").string();

struct Result {
    // Stays -1 until the command has returned.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command in this process with std::cout and std::cerr redirected into strings. The old
// buffers go back before the local streams are destroyed, or the global streams would be left
// pointing at dead buffers.
Result Call(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    Result r;
    r.status = command(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string ReadFile(const std::string& path) {
    // Binary mode leaves line ends alone, since tests compare files byte for byte. A file that
    // cannot be opened reads as an empty string, so callers check the command's status first.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One prop root and everything below it, depth first.
struct Node {
    std::string name;
    // Position and rotation are taken in the world and scale relative to the parent, as in a
    // captured record.
    Vec3 pos;
    Quat rot;
    Vec3 scale;
};
using Tree = std::vector<Node>;

// Adds the parent before its children and the children in order, so entry n of two trees of the
// same shape is the same object in both.
void Collect(const Transform* t, Tree& out) {
    out.push_back({t->sceneObject()->name, t->position(), t->rotation(), t->localScale()});
    for (const Transform* c : t->children()) Collect(c, out);
}

// The prop trees of a scene by PropData index, each index's in hierarchy order.
std::map<int32_t, std::vector<Tree>> PropTrees(const Scene& scene) {
    std::map<int32_t, std::vector<Tree>> out;
    for (SceneObject* root : scene.GetRootObjects())
        for (PropData* p : root->GetComponentsInChildren<PropData>(true)) {
            // Collect does not stop at another PropData, so a prop nested in a prop would appear
            // in the outer tree and as a tree of its own.
            Tree tree;
            Collect(p->transform(), tree);
            out[p->index].push_back(std::move(tree));
        }
    return out;
}

// Compares placement alone; the name just labels a failure.
void ExpectSamePlacement(const Node& a, const Node& b) {
    SCOPED_TRACE(a.name);
    EXPECT_NEAR(a.pos.x, b.pos.x, 1e-4f);
    EXPECT_NEAR(a.pos.y, b.pos.y, 1e-4f);
    EXPECT_NEAR(a.pos.z, b.pos.z, 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped: both 1 and -1 count as equal.
    const float dot = a.rot.x * b.rot.x + a.rot.y * b.rot.y + a.rot.z * b.rot.z + a.rot.w * b.rot.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
    EXPECT_NEAR(a.scale.x, b.scale.x, 1e-5f);
    EXPECT_NEAR(a.scale.y, b.scale.y, 1e-5f);
    EXPECT_NEAR(a.scale.z, b.scale.z, 1e-5f);
}

// A level file loaded by the scene loader into an engine of its own.
struct Loaded {
    // ASSERT macros cannot be used in a constructor, so a failed load is noted in ok, which tests
    // must check before they use the scene.
    explicit Loaded(const std::string& path) {
        std::string error;
        ok = serialize::LoadSceneFile(path, *scene, error);
        EXPECT_TRUE(ok) << error;
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        for (SceneObject* o : scene->GetRootObjects()) out.push_back(o->name);
        return out;
    }
    log::Capture quiet;  // the level's own notes about the missing gameplay scene
    // Must stay declared before scene, which is created in this engine when the members are
    // initialised and belongs to it.
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Loaded");
    bool ok = false;
};

class Capturing : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // A fresh folder per test, so an output file found there was written by that test.
    testing::TempDir dir;
    log::Capture quiet;
};

TEST_F(Capturing, RecordsEveryPropRootInHierarchyOrderInactiveOnesIncluded) {
    const Result r = Call(CaptureCommand, {kLevel, "-o", Path("record.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "captured 6 props of " + kLevel + " to " + Path("record.json") + "\n");
    EXPECT_EQ(r.err, "");

    LevelDataSO record;
    std::string error;
    // Read back with the parser for LevelDataSO, which also proves that the record has the shape a
    // rebuild accepts.
    ASSERT_TRUE(LevelDataFromJson(Json::parse(ReadFile(Path("record.json"))), record, error))
        << error;
    EXPECT_TRUE(record.isUpdated);
    std::vector<int32_t> indices;
    for (const Prop& p : record.Props) indices.push_back(p.Index);
    // Two props of index 12, three of index 3 and one of index 7 make up the 6 reported above. The
    // order matters, since later tests count on it.
    EXPECT_EQ(indices, (std::vector<int32_t>{12, 3, 12, 7, 3, 3}));
    // The first tree: a shade with a dot, and an apple; world positions, local scales.
    const Prop& tree = record.Props[0];
    ASSERT_EQ(tree.childPropsList.size(), 2u);
    EXPECT_EQ(tree.childPropsList[0].childPropsList.size(), 1u);
    EXPECT_TRUE(tree.childPropsList[1].childPropsList.empty());
    EXPECT_EQ(tree.pos, Vec3(2.5f, 6, 1.5f));
    EXPECT_EQ(tree.childPropsList[1].scale, Vec3(0.25f, 0.25f, 0.25f));
    // The second area lies 10 units to the right; the inactive tuft is there too.
    EXPECT_EQ(record.Props[2].pos, Vec3(7, 7, 1.25f));
    EXPECT_EQ(record.Props[4].pos, Vec3(8, -7, 0.5f));
    // The angle is worked out from a quaternion, so it is compared with a tolerance while
    // positions and scales must match exactly.
    EXPECT_NEAR(record.Props[4].rot.EulerZ(), 30, 1e-3);
    EXPECT_EQ(record.Props[4].scale, Vec3(0.5f, 0.7f, 1));

    // The same level gives the same bytes.
    ASSERT_EQ(Call(CaptureCommand, {kLevel, "-o", Path("again.json")}).status, 0);
    // Byte equality keeps anything that varies between runs, such as a time or an unstable order,
    // out of the record.
    EXPECT_EQ(ReadFile(Path("again.json")), ReadFile(Path("record.json")));
}

TEST_F(Capturing, ARebuildFromTheCaptureGivesBackThePlacementsInALevelThatLoadsAndPasses) {
    ASSERT_EQ(Call(CaptureCommand, {kLevel, "-o", Path("record.json")}).status, 0);
    const Result r = Call(RebuildCommand, {kLevel, Path("record.json"), "-o", Path("out.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "rebuilt 6 props of " + kLevel + " into " + Path("out.json") + "\n");
    EXPECT_EQ(r.err, "");

    Loaded original(kLevel);
    Loaded rebuilt(Path("out.json"));
    ASSERT_TRUE(original.ok && rebuilt.ok);
    // Both files go through the real scene loader, so the comparison covers what a loaded level
    // contains and not how its JSON is written.
    const auto before = PropTrees(*original.scene);
    const auto after = PropTrees(*rebuilt.scene);
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [index, trees] : before) {
        SCOPED_TRACE("index " + std::to_string(index));
        ASSERT_EQ(after.count(index), 1u);
        const auto& rebuiltTrees = after.at(index);
        // Trees are paired by index and then by position among the trees of that index. The sizes
        // are asserted first because the loops below use the same subscripts for both sides.
        ASSERT_EQ(rebuiltTrees.size(), trees.size());
        for (size_t t = 0; t < trees.size(); ++t) {
            ASSERT_EQ(rebuiltTrees[t].size(), trees[t].size());
            for (size_t n = 0; n < trees[t].size(); ++n)
                ExpectSamePlacement(rebuiltTrees[t][n], trees[t][n]);
        }
    }

    // The rest of the level as it was, the props under "GeneratedLevel", no helper of the tool.
    EXPECT_EQ(rebuilt.RootNames(),
              (std::vector<std::string>{"Area 1", "Area 2", "Level", "GeneratedLevel"}));
    // The single extra object is GeneratedLevel. The objects of the old props are replaced one for
    // one.
    EXPECT_EQ(rebuilt.scene->objects().size(), original.scene->objects().size() + 1);
    // One child for each of the 6 captured props, and so no nesting by area.
    EXPECT_EQ(rebuilt.scene->FindObject("GeneratedLevel")->transform()->childCount(), 6);
    // Objects a rebuild may need while it works must not end up in the saved level.
    for (const char* helper : {"LevelDataFetcher", "LevelDataGenerator", "Templates"})
        EXPECT_EQ(rebuilt.scene->FindObject(helper), nullptr) << helper;
    EXPECT_TRUE(rebuilt.scene->FindObject("Cover")->activeSelf());
    const Json doc = Json::parse(ReadFile(Path("out.json")));
    // Compared as parsed JSON, so the layout of the text does not matter here.
    EXPECT_EQ(doc["meta"], Json::parse(ReadFile(kLevel))["meta"]);
    // The level's objects keep their ids and the references to them; the props are new.
    std::map<std::string, Json> byId;
    for (const Json& e : doc["objects"]) byId[e["id"].get<std::string>()] = e;
    // Duplicate ids would overwrite each other in the map and make it smaller than the list, so
    // equal sizes prove the ids unique.
    EXPECT_EQ(byId.size(), doc["objects"].size());
    for (const char* id : {"area0", "cat", "coin1-sprite", "cover1", "fog", "level"})
        EXPECT_EQ(byId.count(id), 1u) << id;
    EXPECT_EQ(byId.count("tree1"), 0u);
    // Parents and component references are stored as ids, so they would dangle if the kept objects
    // were given new ones.
    EXPECT_EQ(byId["fog"]["parent"], "cover1");
    EXPECT_EQ(byId["level"]["components"][0]["searchAreaList"][1]["thingsToDisable"]["ref"],
              "cover1");
    // Numbering starts at 0. The second rebuild below depends on the generated ids coming out the
    // same again.
    EXPECT_EQ(byId["generated-0"]["name"], "GeneratedLevel");
    EXPECT_TRUE(ValidateFile(Path("out.json")).empty());

    // Rebuilding the rebuilt level replaces its props again, and nothing piles up.
    ASSERT_EQ(
        Call(RebuildCommand, {Path("out.json"), Path("record.json"), "-o", Path("again.json")})
            .status,
        0);
    // The input already has a GeneratedLevel with 6 props. Equal bytes show that these are
    // replaced and not added to, and that ids and order repeat.
    EXPECT_EQ(ReadFile(Path("again.json")), ReadFile(Path("out.json")));
}

TEST_F(Capturing, TemplatesFromAnotherFileAreMatchedByIndex) {
    ASSERT_EQ(Call(CaptureCommand, {kLevel, "-o", Path("record.json")}).status, 0);
    const Result r = Call(RebuildCommand, {kLevel, Path("record.json"), "-o", Path("out.json"),
                                           "--templates", kTemplates});
    // A prop index without a template is reported on the error stream but does not fail the
    // command.
    ASSERT_EQ(r.status, 0) << r.err;
    // Two trees and three tufts have templates; the rock has none.
    EXPECT_EQ(r.out, "rebuilt 5 props of " + kLevel + " into " + Path("out.json") + "\n");
    EXPECT_NE(r.err.find("no template for prop index 7; its 1 record(s) are left out"),
              std::string::npos)
        << r.err;

    Loaded rebuilt(Path("out.json"));
    ASSERT_TRUE(rebuilt.ok);
    // Owned by the scene inside rebuilt, so it is valid as long as rebuilt is.
    const Transform* generated = rebuilt.scene->FindObject("GeneratedLevel")->transform();
    std::vector<std::string> names;
    for (const Transform* t : generated->children()) names.push_back(t->sceneObject()->name);
    // The first template of each index, in the templates file's order.
    EXPECT_EQ(names, (std::vector<std::string>{"Pine", "Pine", "Herb", "Herb", "Herb"}));
    // The second Pine comes from the third record, Props[2], which was captured at x = 7.
    const Transform* pine = generated->GetChild(1);
    // The look comes from the template, while the record supplies just the placement.
    EXPECT_EQ(pine->sceneObject()->GetComponent<SpriteRenderer>()->sprite.key, "emoji:1F332");
    EXPECT_NEAR(pine->position().x, 7, 1e-4f);
    // The template's third child was not recorded and keeps its own placement.
    ASSERT_EQ(pine->childCount(), 3);
    // The record lists two children for this prop and the template has three. Recorded placements
    // go to the children in front, and the one left over is not touched.
    EXPECT_EQ(pine->GetChild(2)->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(pine->GetChild(2)->localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(rebuilt.scene->FindObject("Shelf"), nullptr);
    // Index 7 gets no replacement, and still no object of this name may be left in the output.
    EXPECT_EQ(rebuilt.scene->FindObject("Rock"), nullptr);
    EXPECT_EQ(rebuilt.scene->FindObject("Tree"), nullptr);
}

struct CommandError {
    // Used as the name of the test case, so it must be unique and made of letters and digits, as
    // GoogleTest demands.
    const char* name;
    // Picks RebuildCommand when true and CaptureCommand when false.
    bool rebuild;
    std::vector<std::string> args;  // "@x" is the file x in the test's folder
    // 2 stands for wrong usage, with the usage text printed as well, and 1 for a file that cannot
    // be read or used.
    int status;
    const char* fragment;
};

// Combines the temporary folder of Capturing with a parameter per case.
class CommandErrors : public Capturing, public ::testing::WithParamInterface<CommandError> {};

TEST_P(CommandErrors, FailWithTheirStatusAndWriteNothing) {
    const CommandError& c = GetParam();
    // A good record for the cases that fail on something else.
    std::ofstream(Path("record.json")) << R"({"isUpdated": true, "Props": []})";
    std::vector<std::string> args;
    // Parameters are built before a test has its folder, so the path is filled in here:
    // "@out.json" becomes out.json in the temporary folder, and "@none.json" a file that does not
    // exist.
    for (const std::string& a : c.args) args.push_back(a[0] == '@' ? Path(a.substr(1)) : a);
    const Result r = Call(c.rebuild ? RebuildCommand : CaptureCommand, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    // The usage text must match the command that was run, not merely be present.
    if (c.status == 2) {
        EXPECT_NE(r.err.find(c.rebuild ? kRebuildUsage : kCaptureUsage), std::string::npos);
    }
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("out.json")));
    // A failed command must leave neither the output nor a partly written file beside it.
    EXPECT_FALSE(fs::exists(Path("out.json.partial")));
}

// Defined before the cases below, which copy these paths into their arguments.
const std::string kMalformed = (kFixtures / "malformed.json").string();
const std::string kValid = (kFixtures / "valid.json").string();

// The usage cases for rebuild pass a malformed record on purpose: they still end with 2 and not 1,
// so arguments are checked before any file is read. Naming the level as its own output is refused
// as wrong usage, which protects the input. Where a file is at fault, the fragment holds its name
// and, for a bad record, the path to the value, as in Props[0].childPropsList[0].scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandErrors,
    ::testing::Values(
        CommandError{"CaptureWithoutLevel", false, {"-o", "@out.json"}, 2, "capture needs a level"},
        CommandError{"CaptureWithoutOutput", false, {kLevel}, 2, "capture needs -o RECORD.json"},
        CommandError{"CaptureOutputWithoutFile", false, {kLevel, "-o"}, 2, "-o needs a file"},
        CommandError{"CaptureUnknownOption",
                     false,
                     {kLevel, "--fast", "-o", "@out.json"},
                     2,
                     "unknown option --fast"},
        CommandError{"CaptureTwoLevels",
                     false,
                     {kLevel, kValid, "-o", "@out.json"},
                     2,
                     "one level at a time"},
        CommandError{
            "CaptureOverTheLevel", false, {kLevel, "-o", kLevel}, 2, "would overwrite the level"},
        CommandError{"CaptureMissingLevel",
                     false,
                     {"@none.json", "-o", "@out.json"},
                     1,
                     "none.json: cannot be opened"},
        CommandError{
            "CaptureMalformedLevel", false, {kMalformed, "-o", "@out.json"}, 1, "malformed.json: "},
        CommandError{"RebuildWithoutRecord",
                     true,
                     {kLevel, "-o", "@out.json"},
                     2,
                     "rebuild needs a level and a record"},
        CommandError{
            "RebuildWithoutOutput", true, {kLevel, kBadRecord}, 2, "rebuild needs -o OUT.json"},
        CommandError{"RebuildTemplatesWithoutFile",
                     true,
                     {kLevel, kBadRecord, "-o", "@out.json", "--templates"},
                     2,
                     "--templates needs a file"},
        CommandError{"RebuildMalformedRecord",
                     true,
                     {kLevel, kBadRecord, "-o", "@out.json"},
                     1,
                     "capture-bad-record.json: Props[0].childPropsList[0].scale: expected"},
        CommandError{"RebuildRecordNotJson",
                     true,
                     {kLevel, kLevel + "x", "-o", "@out.json"},
                     1,
                     "capture-level.jsonx: cannot be opened"},
        CommandError{"RebuildRecordIsALevel",
                     true,
                     {kLevel, kLevel, "-o", "@out.json"},
                     1,
                     "capture-level.json: meta: expected a field of LevelDataSO"},
        CommandError{"RebuildMalformedLevel",
                     true,
                     {kMalformed, "@record.json", "-o", "@out.json"},
                     1,
                     "malformed.json: "},
        CommandError{"RebuildTemplatesWithoutProps",
                     true,
                     {kLevel, "@record.json", "-o", "@out.json", "--templates", kValid},
                     1,
                     "valid.json: no object has a PropData component"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaro::levels
