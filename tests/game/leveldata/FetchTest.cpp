/*
 * Loads small layouts and checks what a fetcher writes into its LevelDataSO: one Prop for each
 * object with PropData, with the objects below it nested as children. A capture is spread over
 * three frames: the props are stored in the first, the record is marked as updated in the second
 * and the fetcher completes in the third, which explains the frame counts used here. Further tests
 * start from a filled record, a given environment or equal flags, and compare the whole log where
 * the path taken matters.
 */
#include <algorithm>

#include "LevelDataTestSupport.h"

namespace peekaro::testing {
namespace {

using Fetching = LevelDataTest;

// Tree (3) with Trunk (with Knot) and Crown; Rock (5) inside an inactive group; Bush (7). The
// environment starts inactive, as an authored layout keeps it until captured.
constexpr const char* kLayout = R"({"objects": [
    {"id": "f", "name": "Layout", "transform": {"position": [100, 0]},
     "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
                     "levelData": {"isUpdated": false, "Props": []}}]},
    {"id": "env", "name": "Environment", "parent": "f", "active": false,
     "transform": {"position": [1, 2], "rotation": 90, "scale": 2}},
    {"id": "tree", "name": "Tree", "parent": "env",
     "transform": {"position": [3, 0, 0.5], "rotation": 30, "scale": [1.5, 0.5, 1]},
     "components": [{"type": "PropData", "index": 3}]},
    {"id": "trunk", "name": "Trunk", "parent": "tree", "transform": {"position": [0, -1]}},
    {"id": "knot", "name": "Knot", "parent": "trunk", "transform": {"scale": 0.25}},
    {"id": "crown", "name": "Crown", "parent": "tree", "transform": {"position": [0, 1]}},
    {"id": "group", "name": "Group", "parent": "env", "active": false},
    {"id": "rock", "name": "Rock", "parent": "group", "transform": {"position": [-4, 0]},
     "components": [{"type": "PropData", "index": 5}]},
    {"id": "bush", "name": "Bush", "parent": "env", "active": false,
     "components": [{"type": "PropData", "index": 7}]}
]})";

TEST_F(Fetching, CapturesEveryPropRootInHierarchyOrderInactiveOnesIncluded) {
    Load(kLayout);
    auto* fetcher = Fetcher("Layout");
    ASSERT_NE(fetcher, nullptr);
    // The record is taken before the first frame, so the checks below also prove that the fetcher
    // fills this one and does not swap in another.
    std::shared_ptr<LevelDataSO> record = fetcher->levelData;
    ASSERT_NE(record, nullptr);
    SceneObject* environment = Obj("Environment");
    EXPECT_FALSE(environment->activeSelf());

    Frames(1);  // Start: the capture runs up to its first wait
    // The capture looks the environment up by itself, switches it on and keeps it in
    // `environmentTrans`.
    EXPECT_TRUE(environment->activeSelf());
    EXPECT_EQ(fetcher->environmentTrans.get(), environment->transform());
    // Tree, Rock and Bush carry PropData and become entries of their own. Trunk, Knot and Crown do
    // not, so they appear only inside the tree's entry.
    ASSERT_EQ(record->Props.size(), 3u);
    EXPECT_EQ(record->Props[0].Index, 3);
    EXPECT_EQ(record->Props[1].Index, 5);
    EXPECT_EQ(record->Props[2].Index, 7);
    // The mark comes a frame after the props, so whoever waits for `isUpdated` finds the list
    // already filled.
    EXPECT_FALSE(record->isUpdated);

    Frames(1);
    EXPECT_TRUE(record->isUpdated);
    // Completion lags one more frame behind the mark, so the two must not be treated as the same
    // signal.
    EXPECT_FALSE(fetcher->operationCompleted);
    Frames(1);
    EXPECT_TRUE(fetcher->operationCompleted);

    const std::vector<std::string> expected{"LevelDataFetcher => FetchingAndStoringData",
                                            "Fetch Complete"};
    EXPECT_EQ(Lines(), expected);

    // The inactive ones are recorded where they are.
    const Transform* rock = Obj("Rock")->transform();
    // The rock's local (-4, 0) is turned by 90 degrees and doubled to (0, -8), then moved by the
    // environment's (101, 2) to (101, -6). Its inactive group does not affect this.
    ExpectNear(record->Props[1].pos, rock->position());
    // Nothing else of the layout changed.
    EXPECT_FALSE(Obj("Group")->activeSelf());
    // Only the environment is switched on; inactive objects below it are read without being
    // activated.
    EXPECT_FALSE(Obj("Bush")->activeSelf());
}

TEST_F(Fetching, ARootWithTwoChildrenTheFirstWithOneRecordsThatTree) {
    Load(kLayout);
    Frames(3);
    const LevelDataSO& record = *Fetcher("Layout")->levelData;
    ASSERT_EQ(record.Props.size(), 3u);
    const Prop& tree = record.Props[0];
    // Children keep their order in the hierarchy, so Trunk is first and Crown second. The knot
    // must sit below Trunk, which a flattened list or a mix-up of siblings and children would
    // break.
    ASSERT_EQ(tree.childPropsList.size(), 2u);
    const Prop& trunk = tree.childPropsList[0];
    const Prop& crown = tree.childPropsList[1];
    ASSERT_EQ(trunk.childPropsList.size(), 1u);
    EXPECT_TRUE(trunk.childPropsList[0].childPropsList.empty());
    EXPECT_TRUE(crown.childPropsList.empty());
    // Nodes below a root carry no index.
    EXPECT_EQ(trunk.Index, 0);
    EXPECT_EQ(crown.Index, 0);
    EXPECT_EQ(trunk.childPropsList[0].Index, 0);
    EXPECT_TRUE(record.Props[1].childPropsList.empty());
}

TEST_F(Fetching, PositionsAndRotationsAreWorldScalesLocal) {
    Load(kLayout);
    Frames(3);
    const LevelDataSO& record = *Fetcher("Layout")->levelData;
    const Transform* tree = Obj("Tree")->transform();
    const Transform* knot = Obj("Knot")->transform();
    const Prop& treeProp = record.Props[0];
    // The path follows the tree's first child, Trunk, and then its first child, Knot, so this
    // checks values two levels below a root.
    const Prop& knotProp = treeProp.childPropsList[0].childPropsList[0];

    // Layout at x 100, environment at (1, 2) turned 90 and doubled: the tree's local (3, 0)
    // is 6 units up from the environment.
    ExpectNear(treeProp.pos, Vec3(101, 8, 1));
    // The environment's turn is added to the tree's own: 90 + 30 = 120 degrees.
    EXPECT_NEAR(treeProp.rot.EulerZ(), 120, 1e-3);
    ExpectSameRotation(treeProp.rot, tree->rotation());
    EXPECT_EQ(treeProp.scale, Vec3(1.5f, 0.5f, 1));  // local, not the doubled world scale
    // The expected value is read from the live transform, which already combines the turns and
    // scales of all the parents.
    ExpectNear(knotProp.pos, knot->position());
    ExpectSameRotation(knotProp.rot, knot->rotation());
    // The layout gives the scale as the single number 0.25, which applies to all three axes.
    EXPECT_EQ(knotProp.scale, Vec3(0.25f, 0.25f, 0.25f));
}

TEST_F(Fetching, AFilledRecordWithOverwriteOffStaysUnchangedAndTheFetcherStillCompletes) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "overwriteData": false,
            "levelData": {"isUpdated": true, "Props": [
                {"Index": 9, "pos": [1, 2, 3], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
                 "scale": [1, 1, 1]}]}}]},
        {"id": "env", "name": "Environment", "parent": "f", "active": false},
        {"id": "tree", "name": "Tree", "parent": "env", "components": [{"type": "PropData", "index": 3}]}
    ]})");
    auto* fetcher = Fetcher("Layout");
    // The record is kept as JSON so that every stored field can be compared, not just the number
    // of props.
    const serialize::Json before = LevelDataToJson(*fetcher->levelData);
    // Five frames are more than the three a capture takes, so a late write to the record would
    // still be noticed.
    Frames(5);
    EXPECT_TRUE(fetcher->operationCompleted);
    EXPECT_EQ(LevelDataToJson(*fetcher->levelData), before);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"LevelDataFetcher => DataIsUpdated",
                                                 "LevelDataFetcher => NotOverwrittingData"}));
    // No capture, so the environment was not looked up either.
    EXPECT_FALSE(Obj("Environment")->activeSelf());
}

TEST_F(Fetching, AFilledRecordWithOverwriteOnIsReplaced) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "levelData": {"isUpdated": true, "Props": [
                {"Index": 9, "pos": [1, 2, 3], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
                 "scale": [1, 1, 1]}]}}]},
        {"id": "tree", "name": "Tree", "parent": "f", "components": [{"type": "PropData", "index": 3}]}
    ]})");
    auto* fetcher = Fetcher("Layout");
    // The layout does not mention `overwriteData`, so this also pins its default as on.
    Frames(3);
    EXPECT_TRUE(fetcher->operationCompleted);
    // The old entry with index 9 must be gone: a capture replaces the list and does not add to it.
    // The tree hangs directly from the layout, so an Environment object is not required.
    ASSERT_EQ(fetcher->levelData->Props.size(), 1u);
    EXPECT_EQ(fetcher->levelData->Props[0].Index, 3);
    EXPECT_TRUE(fetcher->levelData->isUpdated);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "LevelDataFetcher => DataIsUpdated", "LevelDataFetcher => OverwrittingData",
                  "LevelDataFetcher => FetchingAndStoringData", "Fetch Complete"}));
}

TEST_F(Fetching, AGivenEnvironmentIsNotActivated) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "environmentTrans": {"ref": "other"}, "levelData": {}}]},
        {"id": "env", "name": "Environment", "parent": "f", "active": false},
        {"id": "other", "name": "Other", "parent": "f"},
        {"id": "tree", "name": "Tree", "parent": "env", "components": [{"type": "PropData", "index": 3}]}
    ]})");
    Frames(3);
    EXPECT_FALSE(Obj("Environment")->activeSelf());
    EXPECT_EQ(Fetcher("Layout")->environmentTrans.get(), Obj("Other")->transform());
    // The tree lies under Environment and not under the given Other, yet it is captured, so the
    // search is not limited to `environmentTrans`.
    EXPECT_EQ(Fetcher("Layout")->levelData->Props.size(), 1u);
}

// One pair of flag values; the name becomes the last part of the test's name.
struct FlagCase {
    const char* name;
    bool fetch;
    bool generate;
};

class EqualFlags : public LevelDataTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(EqualFlags, EndAtOnceWithoutCompleting) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "propDataList": [{"ref": "tree", "component": "PropData"}],
            "levelData": {"isUpdated": false, "Props": [
                {"Index": 3, "pos": [1, 2, 3], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
                 "scale": [1, 1, 1]}]}}]},
        {"id": "tree", "name": "Tree", "parent": "f", "components": [{"type": "PropData", "index": 3}]}
    ]})");
    auto* fetcher = Fetcher("Layout");
    // The flags are set after loading but before the first frame, because the fetcher acts on them
    // when it starts.
    fetcher->fetchData = GetParam().fetch;
    fetcher->generateData = GetParam().generate;
    const serialize::Json before = LevelDataToJson(*fetcher->levelData);
    // Ten frames leave ample time for a capture or a generation to show itself.
    Frames(10);
    EXPECT_FALSE(fetcher->operationCompleted);
    EXPECT_EQ(LevelDataToJson(*fetcher->levelData), before);
    // The layout lists a prop and has a filled record, so there would be something to generate if
    // the flags let it happen.
    EXPECT_TRUE(Roots("GeneratedLevel").empty());
    EXPECT_TRUE(Lines().empty());
}

// GoogleTest builds test names from the returned string, so each case needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, EqualFlags,
                         ::testing::Values(FlagCase{"BothOn", true, true},
                                           FlagCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fetching, TheFlagsCanBeSetThroughTheirPropertiesInAFile) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "_FetchData": false, "_GenerateData": true}]}
    ]})");
    auto* fetcher = Fetcher("Layout");
    // No frame is run, so this shows that loading alone applies the property names from the file.
    // Called without an argument the property reads the flag, and with one it sets the field
    // behind it.
    EXPECT_FALSE(fetcher->_FetchData());
    EXPECT_TRUE(fetcher->_GenerateData());
    fetcher->_FetchData(true);
    EXPECT_TRUE(fetcher->fetchData);
}

}  // namespace
}  // namespace peekaro::testing
