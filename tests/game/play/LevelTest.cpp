/*
 * Checks how a level counts finds, unlocks its second area and resumes from the store. Tests load
 * the small level, call Collected() on objects directly and then start the unlock check themselves
 * with Check(). The results show in the level's counters and lists, in the camera limits and in
 * which scene objects are active. Restart tests replace the engine and either keep the database or
 * delete it, depending on whether progress should survive.
 */
#include "PlayFixture.h"

namespace peekaro::testing {
namespace {

class LevelTest : public PlayTest {
  protected:
    void Load(int area0Objects = 4) {
        SetBuildList({{"Normal1", SmallLevelJson(area0Objects)}});
        StartGameplay();
        RunUntilLevelReady();
    }
    // The unlock check is a routine that spans frames, so it gets three frames to act before the
    // test looks at the result.
    void Check() {
        level->StartRoutine(level->CheckAreaUnlockCondition());
        Step(3);
    }
    // Returns the names in list order, which matters because an object's position in the list is
    // the key of its stored flag.
    std::vector<std::string> ListNames() const {
        std::vector<std::string> out;
        for (const auto& d : level->currentDetectableObjectList)
            out.push_back(d->sceneObject()->name);
        return out;
    }
};

// 3 objects give 2.25, cut to 2, and 1 object gives 0.75, cut to 0, so an area with a single
// object asks for no finds at all.
TEST_F(LevelTest, ThresholdIsThreeQuartersTruncated) {
    struct Case {
        int objects, threshold;
    } cases[] = {{10, 7}, {4, 3}, {3, 2}, {1, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PeekaroLevel::UnlockThreshold(c.objects), c.threshold) << c.objects;
}

TEST_F(LevelTest, NextAreaUnlocksAtTheThresholdFind) {
    struct Case {
        int objects, unlockAt;
    } cases[] = {{10, 7}, {3, 2}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // Each case needs empty progress. The old engine goes first, then the store is closed
        // before its file is deleted and a new one opened; Load refills the fixture's pointers
        // afterwards.
        engine = std::make_unique<Engine>();
        Prefs::Uninstall();
        std::filesystem::remove_all(dir.path() / "peekaro.db");
        OpenStore();
        Load(c.objects);
        // The pass with found 0 runs no check, so areas with a threshold of 0 must already be
        // unlocked by the load itself. With 10 objects the index has to stay 0 through six finds
        // and turn 1 at the seventh.
        for (int found = 0; found <= c.objects; ++found) {
            if (found > 0) {
                Object("a" + std::to_string(found - 1))->Collected();
                Check();
            }
            EXPECT_EQ(level->currentSearchAreaIndex, found >= c.unlockAt ? 1 : 0)
                << "found " << found;
            if (found >= c.unlockAt) break;
        }
        EXPECT_EQ(SaveSystem::GetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, -1), 1);
        EXPECT_EQ(level->totalDetectableObjectInThisLevel, c.objects + 3)
            << "the coin is not counted";
    }
}

TEST_F(LevelTest, CoinsNeverCountTowardsTheThreshold) {
    Load(4);
    EXPECT_EQ(level->totalDetectableObjectInThisLevel, 7);
    // Had the coin counted, these three finds would reach the threshold of 3 and unlock the next
    // area. Only two count, which leaves 1 to go.
    Object("c0")->Collected();
    Object("a0")->Collected();
    Object("a1")->Collected();
    Check();
    EXPECT_EQ(level->itemsToCollectToUnlockNextArea, 4);
    EXPECT_EQ(level->itemsCollectedInCurrentArea, 2);
    EXPECT_EQ(level->currentSearchAreaIndex, 0);
    EXPECT_EQ(level->ItemsLeftToUnlockNewArea(), 1);
}

TEST_F(LevelTest, UnlockWidensTheListTheCameraAndHidesTheCover) {
    Load(4);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"a0", "a1", "a2", "a3", "c0"}));
    EXPECT_TRUE(Find("cover1")->activeSelf());
    EXPECT_TRUE(Find("unlock0")->activeSelf());
    EXPECT_TRUE(Find("unlock1")->activeSelf()) << "later areas' effects are shown";
    EXPECT_EQ(clamp->mapMaxX, 40);
    EXPECT_FALSE(level->unlockAreaInitially);
    // Three finds are exactly the threshold for four objects; a3 stays unfound for the checks
    // further down.
    for (const char* name : {"a0", "a1", "a2"}) Object(name)->Collected();
    log::Capture logs;
    Check();
    EXPECT_TRUE(logs.Contains(
        "items collected in current area : 3 , items to collect to unlock next area : 4"));
    Step(5);
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    EXPECT_EQ(ListNames(),
              (std::vector<std::string>{"a0", "a1", "a2", "a3", "c0", "b0", "b1", "b2"}));
    // Four objects and the coin from the first area plus three from the second.
    EXPECT_EQ(level->unlockAreaDetectableObjectList.size(), 8u);
    EXPECT_FALSE(Find("cover1")->activeSelf());
    EXPECT_FALSE(Find("unlock0")->activeSelf());
    EXPECT_TRUE(Find("unlock1")->activeSelf());
    EXPECT_EQ(clamp->mapMaxX, 60);
    EXPECT_FALSE(Find("a1")->activeSelf()) << "restored as found";
    EXPECT_TRUE(Find("a3")->activeSelf());
    // The last area: the check runs and nothing more unlocks.
    for (const char* name : {"b0", "b1", "b2"}) Object(name)->Collected();
    Check();
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    // In the last area the count covers the whole level: 7 objects less 6 found. The coin c0 is
    // also unfound but is left out.
    EXPECT_EQ(level->ItemsLeftToUnlockNewArea(), 1) << "a3 is left in the whole level";
}

TEST_F(LevelTest, FoundObjectsStayFoundAfterARestartOnTheSameStore) {
    Load(4);
    Object("a1")->Collected();
    Object("c0")->Collected();
    // The engine is destroyed before the store closes, and the same database file is then
    // reopened, so only stored flags can carry the finds over.
    engine.reset();
    Prefs::Uninstall();
    OpenStore();
    engine = std::make_unique<Engine>();
    Load(4);
    EXPECT_FALSE(Find("a1")->activeSelf());
    EXPECT_FALSE(Find("c0")->activeSelf()) << "a coin found before the restart stays hidden";
    for (const char* name : {"a0", "a2", "a3"}) EXPECT_TRUE(Find(name)->activeSelf()) << name;
    EXPECT_EQ(level->currentSearchAreaIndex, 0);
}

TEST_F(LevelTest, StoredAreaIndexIsResumedUnlessOverridden) {
    SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, 1);
    Load(4);
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    EXPECT_FALSE(Find("cover1")->activeSelf());
    EXPECT_EQ(level->currentDetectableObjectList.size(), 8u);

    auto doc = SmallLevelJson(4);
    // The store still holds area 1 from the first half, so starting in area 0 shows that the
    // override wins over the stored value.
    for (auto& o : doc["objects"])
        if (o["id"] == "level") o["components"][0]["overrideCurrentSearchAreaIndex"] = true;
    engine = std::make_unique<Engine>();
    SetBuildList({{"Normal1", doc}});
    StartGameplay();
    RunUntilLevelReady();
    EXPECT_EQ(level->currentSearchAreaIndex, 0);
    EXPECT_TRUE(Find("cover1")->activeSelf());
}

TEST_F(LevelTest, StoredAreaIndexBeyondTheLevelIsBroughtBackWithAWarning) {
    // The level has two areas, so 7 is brought back to 1, the last valid index.
    SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, 7);
    log::Capture logs;
    Load(4);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "stored area index 7 is outside 0..1"));
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
}

TEST_F(LevelTest, ItemsLeftBeforeTheNextAreaMayBeNegative) {
    Load(4);
    level->itemsToCollectToUnlockNextArea = 10;
    level->itemsCollectedInCurrentArea = 8;
    // The threshold for 10 is 7, and 7 less 8 finds gives -1; the result is not cut off at 0.
    EXPECT_EQ(level->ItemsLeftToUnlockNewArea(), -1);
    level->currentSearchAreaIndex = 1;  // the last area: the objects left in the level
    EXPECT_EQ(level->ItemsLeftToUnlockNewArea(), 7);
}

// The fixture's scenes contain no analytics object, so set-up takes the warning path.
TEST_F(LevelTest, SetUpSendsTheStartEventOrWarnsWithoutAnalytics) {
    log::Capture logs;
    Load(4);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Firebase Instance == null"));
}

TEST_F(LevelTest, MalformedAreaRecordFailsTheLoadWithItsPath) {
    auto doc = SmallLevelJson(4);
    for (auto& o : doc["objects"])
        if (o["id"] == "level") o["components"][0]["searchAreaList"][1]["thingsToEnable"] = nullptr;
    // Loads straight into a scene, because the build list's loader would report the expected error
    // as a test failure.
    Scene* scene = engine->scenes().CreateScene("Broken");
    std::string error;
    EXPECT_FALSE(serialize::LoadSceneJson(doc, "Broken.json", *scene, error));
    EXPECT_NE(error.find("searchAreaList[1].thingsToEnable"), std::string::npos) << error;
    EXPECT_NE(error.find("thingsToEnble"), std::string::npos)
        << "names the fields it knows: " << error;
}

}  // namespace
}  // namespace peekaro::testing
