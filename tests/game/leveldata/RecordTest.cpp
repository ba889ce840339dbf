/*
 * Checks the JSON form of a level record, first by itself and then as a field of a component in a
 * scene. LevelDataToJson writes a record, and LevelDataFromJson reads it into a target, returning
 * false with a message that starts with the path of the bad value. The tests compare records
 * through their JSON form where a field-by-field check would be long. The scene tests show that
 * the same path is extended when a whole scene is loaded, and that references and optional fields
 * outlast a save.
 */
#include "LevelDataTestSupport.h"

namespace peekaro::testing {
namespace {

// Three levels deep, tree, trunk and knot, so that nesting goes through the reader more than once.
// The fractions and turned rotations do not fit a float exactly, which makes rounding visible. The
// rock sets nothing but its Index and so covers the default pose.
LevelDataSO SampleRecord() {
    LevelDataSO record;
    record.isUpdated = true;
    Prop tree;
    tree.Index = 3;
    tree.pos = {1.5f, -2.25f, 0.1f};
    tree.rot = Quat::FromEuler(10, 20, 30);
    tree.scale = {2, 0.5f, 1};
    Prop trunk;
    trunk.pos = {1.5f, -3.25f, 0.1f};
    trunk.rot = Quat::FromEulerZ(33.3f);
    Prop knot;
    knot.scale = {0.3f, 0.3f, 0.3f};
    trunk.childPropsList.push_back(knot);
    tree.childPropsList.push_back(trunk);
    record.Props.push_back(tree);
    Prop rock;
    rock.Index = 5;
    record.Props.push_back(rock);
    return record;
}

TEST(LevelDataRecord, JsonFormReadsBackExactly) {
    const LevelDataSO record = SampleRecord();
    const serialize::Json j = LevelDataToJson(record);
    EXPECT_EQ(j["Props"][0]["Index"], 3);
    // Widened to double, 0.1f is about 0.1000000015, which differs from the 0.1 parsed here. The
    // equality needs the writer to produce the short decimal.
    EXPECT_EQ(j["Props"][0]["pos"], serialize::Json::parse("[1.5, -2.25, 0.1]"));
    ASSERT_TRUE(j["Props"][0]["rot"].is_object());
    // Child props carry an Index as well; the trunk's was left at its default and is written out
    // as 0.
    EXPECT_EQ(j["Props"][0]["childPropsList"][0]["Index"], 0);

    // Through text, as a record file goes.
    LevelDataSO read;
    std::string error;
    ASSERT_TRUE(LevelDataFromJson(serialize::Json::parse(j.dump()), read, error)) << error;
    EXPECT_TRUE(read.isUpdated);
    ASSERT_EQ(read.Props.size(), 2u);
    const Prop& tree = read.Props[0];
    // Exact comparison with no tolerance: the decimals in the text must lead back to the very same
    // floats.
    EXPECT_EQ(tree.pos, record.Props[0].pos);
    EXPECT_EQ(tree.rot, record.Props[0].rot);
    EXPECT_EQ(tree.scale, record.Props[0].scale);
    EXPECT_EQ(tree.childPropsList[0].rot, record.Props[0].childPropsList[0].rot);
    EXPECT_EQ(tree.childPropsList[0].childPropsList[0].scale, Vec3(0.3f, 0.3f, 0.3f));
    // Writing the result again catches differences in the fields not compared one by one, such as
    // the rock's.
    EXPECT_EQ(LevelDataToJson(read), j);
}

// Index, isUpdated and childPropsList may be left out. The pose is given in full because a prop
// without a scale is an error, as a case further down shows.
TEST(LevelDataRecord, LeftOutFieldsTakeTheirDefaults) {
    LevelDataSO read;
    std::string error;
    ASSERT_TRUE(LevelDataFromJson(serialize::Json::parse(R"({"Props": [
        {"pos": [1, 2, 3], "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]}]})"),
                                  read, error))
        << error;
    EXPECT_FALSE(read.isUpdated);
    EXPECT_EQ(read.Props.at(0).Index, 0);
    EXPECT_TRUE(read.Props[0].childPropsList.empty());
}

struct BadRecord {
    // Must be well-formed JSON, because the test parses it before calling the reader. The cases
    // are wrong in shape or type, not in syntax.
    const char* text;
    const char* message;  // the start of the error
};

class MalformedRecord : public ::testing::TestWithParam<BadRecord> {};

// The target starts out filled, so a reader that cleared it, or wrote fields before finding the
// error, would be caught by the last comparison.
TEST_P(MalformedRecord, FailsWithThePathAndLeavesTheTargetAlone) {
    LevelDataSO target = SampleRecord();
    const serialize::Json before = LevelDataToJson(target);
    std::string error;
    EXPECT_FALSE(LevelDataFromJson(serialize::Json::parse(GetParam().text), target, error));
    // Compares just the start, so a case need not spell out the rest. An error shorter than the
    // expected text yields a shorter string and fails.
    EXPECT_EQ(error.substr(0, std::string(GetParam().message).size()), GetParam().message) << error;
    EXPECT_EQ(LevelDataToJson(target), before);
}

// Members without the enclosing braces, ready to be spliced into a prop by the nesting test.
constexpr const char* kGood = R"("rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1])";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecord,
    ::testing::Values(
        BadRecord{"[1, 2]", "expected a LevelDataSO record"},
        BadRecord{R"({"isUpdated": 1})", "isUpdated: expected true or false, got 1"},
        BadRecord{R"({"Props": {}})", "Props: expected a list of props"},
        BadRecord{R"({"props": []})", "props: expected a field of LevelDataSO"},
        BadRecord{R"({"Props": [7]})", "Props[0]: expected a prop"},
        BadRecord{R"({"Props": [{"Index": 1.5, "pos": [0, 0, 0], )"
                  "\"rot\": {\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 1}, \"scale\": [1, 1, 1]}]}",
                  "Props[0].Index: expected an integer"},
        BadRecord{R"({"Props": [{"pos": [0, 0], )"
                  "\"rot\": {\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 1}, \"scale\": [1, 1, 1]}]}",
                  "Props[0].pos: expected three numbers"},
        BadRecord{R"({"Props": [{"pos": [0, 0, 0], "rot": 30, "scale": [1, 1, 1]}]})",
                  "Props[0].rot: expected a quaternion"},
        BadRecord{R"({"Props": [{"pos": [0, 0, 0], "rot": {"x": 0, "y": 0, "z": 0, "w": 0}, )"
                  R"("scale": [1, 1, 1]}]})",
                  "Props[0].rot: expected a rotation"},
        BadRecord{R"({"Props": [{"pos": [0, 0, 0], "rot": {"x": 0, "y": 0, "z": 0, "w": 1}}]})",
                  "Props[0].scale: expected a value, got nothing"},
        BadRecord{R"({"Props": [{"pos": [0, 0, 0], )"
                  "\"rot\": {\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 1}, \"scale\": [1, 1, 1], "
                  "\"childPropsList\": [{\"pos\": [0, \"a\", 0]}]}]}",
                  "Props[0].childPropsList[0].pos: expected"},
        BadRecord{R"({"Props": [{"pos": [0, 0, 0], )"
                  "\"rot\": {\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 1}, \"scale\": [1, 1, 1], "
                  "\"colour\": 1}]}",
                  "Props[0].colour: expected a field of Prop"}));

// Reading recurses into childPropsList, so the depth is bounded and deeper text is an error, not
// an exhausted stack.
TEST(LevelDataRecord, DeepNestingIsRefused) {
    std::string text = std::string(R"({"pos": [0, 0, 0], )") + kGood + "}";
    // Builds from the inside out: each pass wraps the text so far in one more prop. Starting from
    // one prop, kMaxPropDepth + 5 passes give kMaxPropDepth + 6 levels.
    for (size_t i = 0; i < kMaxPropDepth + 5; ++i)
        text = std::string(R"({"pos": [0, 0, 0], )") + kGood + R"(, "childPropsList": [)" + text +
               "]}";
    LevelDataSO read;
    std::string error;
    EXPECT_FALSE(
        LevelDataFromJson(serialize::Json::parse("{\"Props\": [" + text + "]}"), read, error));
    // The phrase is looked for anywhere in the error, and the printed text is cut to 200
    // characters to keep a failure readable.
    EXPECT_NE(error.find("nested at most"), std::string::npos) << error.substr(0, 200);
}

using InScene = LevelDataTest;

// The reader's path, Props[0].rot, is prefixed with the file name, object, component and field, so
// the message leads to the exact spot in the scene file.
TEST_F(InScene, AMalformedInlineRecordFailsTheLoadWithItsPath) {
    serialize::Json doc = serialize::Json::parse(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "levelData": {"Props": [{"pos": [0, 0, 0], "rot": "up", "scale": [1, 1, 1]}]}}]}]})");
    std::string error;
    EXPECT_FALSE(serialize::LoadSceneJson(doc, "layout.json", *scene, error));
    // rfind with a start of 0 can match at the beginning alone, which makes this a prefix check.
    EXPECT_EQ(
        error.rfind("layout.json: objects[0].components[0].levelData.Props[0].rot: expected", 0),
        0u)
        << error;
    // One bad field refuses the whole scene: the object that held it is not left behind.
    EXPECT_TRUE(scene->objects().empty());
}

TEST_F(InScene, FetcherFieldsSaveAndLoadAgain) {
    // Layout refers to the tree before the tree appears in the list, so references cannot be
    // resolved while objects are still being read one by one.
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "fetchData": false, "generateData": false, "overwriteData": false,
            "propDataList": [{"ref": "tree", "component": "PropData"}, null],
            "environmentTrans": {"ref": "tree"},
            "levelData": {"isUpdated": true, "Props": [{"Index": 3, "pos": [1, 2, 3],
                "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]}]}}]},
        {"id": "tree", "name": "Tree", "parent": "f", "components": [{"type": "PropData", "index": 3}]},
        {"id": "g", "name": "Bare", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO"}]}
    ]})");
    auto* fetcher = Fetcher("Layout");
    ASSERT_TRUE(fetcher->propDataList.has_value());
    ASSERT_EQ(fetcher->propDataList->size(), 2u);
    EXPECT_EQ((*fetcher->propDataList)[0].get(), Obj("Tree")->GetComponent<PropData>());
    // A null entry keeps its slot as an empty reference; dropping it would shift the entries after
    // it.
    EXPECT_FALSE((*fetcher->propDataList)[1]);
    // An absent list stays absent and is not turned into an empty one. The generator treats the
    // two differently, so saving has to keep the distinction as well.
    EXPECT_FALSE(Fetcher("Bare")->propDataList.has_value());
    EXPECT_EQ(Fetcher("Bare")->levelData, nullptr);
    EXPECT_TRUE(Fetcher("Bare")->fetchData);

    const serialize::Json saved = serialize::SaveSceneJson(*scene);
    // A second engine and scene, so that reloaded references must resolve to the new objects and
    // cannot match by pointing at the old ones.
    Engine other;
    Scene* again = other.scenes().CreateScene("Again");
    std::string error;
    ASSERT_TRUE(serialize::LoadSceneJson(saved, "saved", *again, error)) << error;
    auto* reloaded = again->FindObject("Layout")->GetComponent<LeveDataFetcherAndGeneratorWithSO>();
    EXPECT_FALSE(reloaded->fetchData);
    EXPECT_FALSE(reloaded->overwriteData);
    EXPECT_EQ(reloaded->environmentTrans.get(), again->FindObject("Tree")->transform());
    EXPECT_EQ((*reloaded->propDataList)[0].get(),
              again->FindObject("Tree")->GetComponent<PropData>());
    // Each scene has its own record, so the contents are compared, not the pointers.
    EXPECT_EQ(LevelDataToJson(*reloaded->levelData), LevelDataToJson(*fetcher->levelData));
    EXPECT_FALSE(again->FindObject("Bare")
                     ->GetComponent<LeveDataFetcherAndGeneratorWithSO>()
                     ->propDataList.has_value());
}

}  // namespace
}  // namespace peekaro::testing
