/*
 * Runs an AutoLevelDataFetcher over inactive template layouts and checks that each one is copied,
 * captured and destroyed before the next copy appears. A copy and its template have the same name,
 * so the tests count the scene roots of that name: one is the template alone, two mean that a copy
 * is alive. The copy also shares its template's LevelDataSO, which is how the captured props
 * outlive the copy and can be read through the template. Time moves only through Frames, so the
 * runner's progress can be watched frame by frame.
 */
#include "LevelDataTestSupport.h"
#include "engine/serialize/Instantiate.h"

namespace peekaro::testing {
namespace {

using AutoFetching = LevelDataTest;

// Two layouts kept inactive as templates, each set to generate (the runner must turn that
// around), and the runner listing them.
constexpr const char* kLayouts = R"({"objects": [
    {"id": "l1", "name": "Layout1", "active": false,
     "components": [{"type": "LeveDataFetcherAndGeneratorWithSO", "fetchData": false,
                     "generateData": true, "levelData": {}}]},
    {"id": "e1", "name": "Environment", "parent": "l1", "active": false},
    {"id": "t1", "name": "Tree", "parent": "e1", "transform": {"position": [1, 0]},
     "components": [{"type": "PropData", "index": 3}]},
    {"id": "r1", "name": "Rock", "parent": "e1", "transform": {"position": [2, 0]},
     "components": [{"type": "PropData", "index": 5}]},
    {"id": "l2", "name": "Layout2", "active": false,
     "components": [{"type": "LeveDataFetcherAndGeneratorWithSO", "fetchData": false,
                     "generateData": true, "levelData": {}}]},
    {"id": "e2", "name": "Environment", "parent": "l2", "active": false},
    {"id": "b2", "name": "Bush", "parent": "e2", "transform": {"position": [0, 4]},
     "components": [{"type": "PropData", "index": 7}]},
    {"id": "auto", "name": "Runner", "components": [{"type": "AutoLevelDataFetcher",
        "leveDataFetcherAndGeneratorWithSOList": [
            {"ref": "l1", "component": "LeveDataFetcherAndGeneratorWithSO"},
            {"ref": "l2", "component": "LeveDataFetcherAndGeneratorWithSO"}]}]}
]})";

TEST_F(AutoFetching, RunsEachLayoutOneAfterAnotherAndDestroysEachCopy) {
    Load(kLayouts);
    auto* template1 = Fetcher("Layout1");
    auto* template2 = Fetcher("Layout2");
    // The records are held here because the copies that fill them are gone by the time they are
    // checked.
    std::shared_ptr<LevelDataSO> record1 = template1->levelData;
    std::shared_ptr<LevelDataSO> record2 = template2->levelData;

    // Frame by frame: the second layout's copy appears only once the first one's is gone.
    bool secondSeenWithFirst = false;
    bool firstSeen = false;
    int frames = 0;
    // The limit of 100 frames turns a runner that hangs into a failed assertion below instead of
    // an endless loop.
    while (!(record1->isUpdated && record2->isUpdated) && frames < 100) {
        Frames(1);
        ++frames;
        // The template is always among the roots, so only a count above one means that a copy
        // exists.
        const size_t firsts = Roots("Layout1").size();
        const size_t seconds = Roots("Layout2").size();
        if (firsts > 1) firstSeen = true;
        if (firsts > 1 && seconds > 1) secondSeenWithFirst = true;
        if (seconds > 1) {
            // The first layout must be fully captured before the second copy appears, not merely
            // removed from the scene.
            EXPECT_TRUE(record1->isUpdated);
        }
    }
    ASSERT_TRUE(record1->isUpdated && record2->isUpdated) << "after " << frames << " frames";
    // Without this the check on overlapping copies could pass simply because no copy of the first
    // layout was ever seen.
    EXPECT_TRUE(firstSeen);
    EXPECT_FALSE(secondSeenWithFirst);

    // Each copy fetched into its template's own record.
    ASSERT_EQ(record1->Props.size(), 2u);
    EXPECT_EQ(record1->Props[0].Index, 3);
    EXPECT_EQ(record1->Props[1].Index, 5);
    // Both parents sit at the origin unturned, so the rock's world position equals its local (2,
    // 0).
    ExpectNear(record1->Props[1].pos, Vec3(2, 0, 0));
    ASSERT_EQ(record2->Props.size(), 1u);
    EXPECT_EQ(record2->Props[0].Index, 7);
    ExpectNear(record2->Props[0].pos, Vec3(0, 4, 0));

    // A record is marked as updated before its fetcher reports completion, so the last copy is
    // still alive when the loop ends and needs a few frames to go.
    Frames(3);
    EXPECT_EQ(Roots("Layout1").size(), 1u);
    EXPECT_EQ(Roots("Layout2").size(), 1u);
    EXPECT_TRUE(Roots("GeneratedLevel").empty());
    // The templates never ran and keep their own flags.
    EXPECT_FALSE(template1->fetchData);
    EXPECT_TRUE(template1->generateData);
    // Completion is set on the copy alone; seeing it here would mean that the template itself had
    // run.
    EXPECT_FALSE(template1->operationCompleted);
    EXPECT_FALSE(Obj("Layout1")->activeSelf());
    EXPECT_EQ(capture.Count("Fetch Complete"), 2u);
}

TEST_F(AutoFetching, ACopyIsSetToFetchBeforeItStarts) {
    Load(kLayouts);
    Frames(1);  // the runner's Start copies the first layout, which starts in the same frame
    std::vector<SceneObject*> layouts = Roots("Layout1");
    // The template comes first among the roots and the copy after it, which is why index 1 is used
    // below.
    ASSERT_EQ(layouts.size(), 2u);
    auto* copy = layouts[1]->GetComponent<LeveDataFetcherAndGeneratorWithSO>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->fetchData);
    EXPECT_FALSE(copy->generateData);
    EXPECT_TRUE(layouts[1]->activeSelf());
    // This compares pointers: the copy must hold the same record, since a record of its own would
    // be lost with it.
    EXPECT_EQ(copy->levelData, Fetcher("Layout1")->levelData);
    // It started in the same frame, as a fetcher: the shared record has the layout's props
    // and nothing was generated.
    EXPECT_EQ(Fetcher("Layout1")->levelData->Props.size(), 2u);
    EXPECT_TRUE(Roots("GeneratedLevel").empty());
}

TEST_F(AutoFetching, EmptyEntriesAreSkipped) {
    Load(R"({"objects": [
        {"id": "l1", "name": "Layout1", "active": false,
         "components": [{"type": "LeveDataFetcherAndGeneratorWithSO", "levelData": {}}]},
        {"id": "t1", "name": "Tree", "parent": "l1", "components": [{"type": "PropData", "index": 3}]},
        {"id": "auto", "name": "Runner", "components": [{"type": "AutoLevelDataFetcher",
            "leveDataFetcherAndGeneratorWithSOList": [null,
                {"ref": "l1", "component": "LeveDataFetcherAndGeneratorWithSO"}]}]}
    ]})");
    // The null entry comes first in the list, so the layout after it is captured only if the
    // runner moves on past the gap.
    Frames(6);
    EXPECT_TRUE(Fetcher("Layout1")->levelData->isUpdated);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "entry 0 of the list is empty"));
}

TEST_F(AutoFetching, ACopyOfAFetcherSharesItsRecord) {
    Load(R"({"objects": [
        {"id": "l1", "name": "Layout1", "active": false,
         "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
                         "levelData": {"isUpdated": true, "Props": []}}]}
    ]})");
    std::string error;
    // No runner is involved here: this checks the copying itself, on which the automatic fetch
    // depends to get its results back.
    SceneObject* copy = serialize::Instantiate(*Obj("Layout1"), nullptr, error);
    ASSERT_NE(copy, nullptr) << error;
    auto* copied = copy->GetComponent<LeveDataFetcherAndGeneratorWithSO>();
    EXPECT_EQ(copied->levelData.get(), Fetcher("Layout1")->levelData.get());
    // Saved to a file, the record is written in full.
    const serialize::Json saved = serialize::SaveSceneJson(*scene);
    // The first saved object can be compared with the copy's record because the template and the
    // copy point to the same one.
    const serialize::Json& fields = saved["objects"][0]["components"][0];
    EXPECT_EQ(fields["levelData"], LevelDataToJson(*copied->levelData));
}

}  // namespace
}  // namespace peekaro::testing
