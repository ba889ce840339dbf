/*
 * Checks what finishing a level leaves in the store, by starting the level's completion check as a
 * coroutine and then reading SaveSystem and the captured log. Complete() prepares the usual case:
 * it lists levels without countable objects, stores the level choice before gameplay starts,
 * plants progress once the level is ready, and runs the check for a frame. The other tests vary
 * this with repeated checks, a level that still has objects, a replay and a find that comes too
 * late. Stored state outlives the engine, so a new Engine on the same store acts as a later visit.
 */
#include "PlayFixture.h"

namespace peekaro::testing {
namespace {

// A level whose every findable object is a coin: nothing counts towards the level total, so the
// completion check passes at once and its stored progress can be read.
nlohmann::json CoinsOnlyLevel() {
    // The three retagged objects are the ones that would count; the rest of the level stays as
    // SmallLevelJson made it.
    auto doc = SmallLevelJson(0);
    for (auto& o : doc["objects"])
        if (o["id"] == "b0" || o["id"] == "b1" || o["id"] == "b2") o["tag"] = "Coin";
    return doc;
}

class CompletionTest : public PlayTest {
  protected:
    // Level indices count from zero and scene names from one: index 2 with a next scene lists
    // Normal1 to Normal4, and without one it stops at Normal3, which makes the level the last.
    void Complete(int levelIndex, int unlocked, bool nextSceneExists) {
        std::vector<std::pair<std::string, nlohmann::json>> levels;
        for (int i = 0; i <= levelIndex + (nextSceneExists ? 1 : 0); ++i)
            levels.push_back({"Normal" + std::to_string(i + 1), CoinsOnlyLevel()});
        SetBuildList(levels);
        // Stored before StartGameplay, which picks the level to load from it.
        SaveSystem::SetCurrentLevelIndex(ModeType::Normal, levelIndex);
        SaveSystem::SetTotalLevelsUnlocked(ModeType::Normal, unlocked);
        StartGameplay();
        RunUntilLevelReady();
        // If anything still counted, the check would not pass and the reset below would go
        // untested.
        ASSERT_EQ(level->totalDetectableObjectInThisLevel, 0);
        // progress of this visit, which completion resets
        for (int k = 0; k < 4; ++k)
            SaveSystem::SetDetectableItemCollectedState(0, levelIndex, k, true);
        // Planted after loading, so these values do not affect how the level starts; they are
        // there to be seen going back to zero.
        SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, levelIndex, 1);
        SaveSystem::SetCollectedItemsInTheLevel(0, levelIndex, 4);
        level->StartRoutine(level->CheckLevelCompletedCondition());
        Step();
    }
};

TEST_F(CompletionTest, StoredProgressWithAndWithoutANextLevel) {
    struct Case {
        int levelIndex, unlocked;
        bool next;
        int unlockedAfter;
    } cases[] = {{2, 3, true, 4}, {0, 5, true, 5}, {2, 3, false, 3}, {0, 1, true, 2}};
    // Finishing unlocks a level only at the front of progress: index 2 with 3 unlocked gives 4,
    // while index 0 with 5 unlocked stays at 5. With no next scene the count stays at 3. The
    // current index moves on by one in each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.levelIndex << " " << c.unlocked << " " << c.next);
        engine = std::make_unique<Engine>();
        log::Capture logs;
        Complete(c.levelIndex, c.unlocked, c.next);
        EXPECT_TRUE(
            logs.Contains("check level complete condition, totalItemsCollected 0, "
                          "totalDetectableObjectInThisLevel 0"));
        EXPECT_EQ(logs.Contains("All Levels Are Completed"), !c.next);
        EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), c.levelIndex + 1);
        EXPECT_EQ(SaveSystem::GetTotalLevelsUnlocked(ModeType::Normal, -1), c.unlockedAfter);
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(SaveSystem::GetDetectableItemCollectedState(0, c.levelIndex, k)) << k;
        // The default of -1 shows that a 0 was really stored and not merely assumed.
        EXPECT_EQ(SaveSystem::GetCurrentLevelSearchAreaIndex(ModeType::Normal, c.levelIndex, -1),
                  0);
        EXPECT_EQ(SaveSystem::GetCollectedItemsInTheLevel(0, c.levelIndex), 0);
        // start, start again when the coin-only first area unlocks at once, complete
        EXPECT_EQ(logs.Count("Firebase Instance == null"), 3u);
    }
}

// Every arrival after the last find checks again (coins, pictures still in the air); the
// level completes, logs and reports once.
TEST_F(CompletionTest, LaterArrivalsDoNotCompleteTheLevelAgain) {
    log::Capture logs;
    Complete(0, 1, false);
    ASSERT_EQ(logs.Count("All Levels Are Completed"), 1u);
    // Taken after the first completion, so the loop below must add nothing to it.
    const size_t events = logs.Count("Firebase Instance == null");
    for (int i = 0; i < 10; ++i) {
        level->StartRoutine(level->CheckLevelCompletedCondition());
        Step();
    }
    EXPECT_EQ(logs.Count("All Levels Are Completed"), 1u);
    EXPECT_EQ(logs.Count("Firebase Instance == null"), events) << "no second \"complete\" event";
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), 1);
    EXPECT_EQ(SaveSystem::GetTotalLevelsUnlocked(ModeType::Normal, -1), 1);
}

TEST_F(CompletionTest, LevelWithObjectsLeftDoesNotComplete) {
    SetBuildList({{"Normal1", SmallLevelJson(4)}, {"Normal2", SmallLevelJson(4)}});
    StartGameplay();
    RunUntilLevelReady();
    level->StartRoutine(level->CheckLevelCompletedCondition());
    Step();
    // -1 is the default passed in, so the index was not written at all, and the missing key below
    // says the same of the unlocked count.
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), -1);
    EXPECT_FALSE(Prefs::HasKey(SaveSystem::TotalLevelsUnlockedKey(ModeType::Normal)));
}

TEST_F(CompletionTest, ReplayAfterCompletionStartsAfresh) {
    Complete(0, 1, true);
    // The new engine drops the finished level's objects and keeps the store.
    engine = std::make_unique<Engine>();
    // Completion had moved the index to 1, so without this the second level would load.
    SaveSystem::SetCurrentLevelIndex(ModeType::Normal, 0);  // the level list picks it again
    SetBuildList({{"Normal1", SmallLevelJson(4)}, {"Normal2", SmallLevelJson(4)}});
    StartGameplay();
    RunUntilLevelReady();
    EXPECT_EQ(level->currentSearchAreaIndex, 0);
    // Completion cleared the collected flags; one left set would hide its object at the start of
    // the replay.
    for (const auto& d : level->currentDetectableObjectList)
        EXPECT_TRUE(d->sceneObject()->activeSelf()) << d->sceneObject()->name;
}

TEST_F(CompletionTest, FindAfterCompletionStoresNothingForEitherLevel) {
    Complete(0, 1, true);
    // Set by hand so that the find falls between completion and the loading of the next level.
    manager->isGameCompleted = true;  // the completion flow has started
    Object("c0")->Collected();
    EXPECT_FALSE(SaveSystem::GetDetectableItemCollectedState(0, 0, 0)) << "reset stays reset";
    // The current index is already 1 at this point, so a find stored under it would mark an object
    // of a level not yet played.
    EXPECT_FALSE(Prefs::HasKey(SaveSystem::ItemCollectedKey(0, 1, 0))) << "next level untouched";
    // The object still disappears for the player; only the storing is skipped.
    EXPECT_FALSE(Object("c0")->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace peekaro::testing
