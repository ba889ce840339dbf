// The play Parts inside the real gameplay scene (camera, managers, interface), over the small
// fixture level, driven by scripted taps.

#include "PlayFixture.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/GameTestManager.h"
#include "game/screens/gameplay/GameplayHud.h"
#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro::testing {
namespace {

// Looks at the components rather than the object's name, so Start can tell that an interface
// exists even when it sits under another name.
bool FindHud(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->GetComponent<PeekaroUIManager>()) return true;
    return false;
}

// Each test begins in a running gameplay scene with level, ui, manager and camera already looked
// up. These are plain pointers into the current engine's objects, so they hold only until Restart
// drops that engine, after which Start looks them up again.
class PlayThroughTest : public PlayTest {
  protected:
    void SetUp() override { Start(); }

    // Sets the screen size and the build list first, because the scene is then loaded by name from
    // that list. The level arrives some frames later, so the loop steps until its Instance
    // appears, with 30 frames as the limit. The last 150 steps let the opening play out before a
    // test sends its first tap.
    void Start() {
        Input::SetScreenSize({540, 960});
        std::vector<SceneSource> list;
        list.push_back({"MainMenu", "", [](Scene&) {}});
        list.push_back({"Peekaro", "", [](Scene& scene) {
                            BuildGameplayScene(scene);
                            // Until the interface is one of the scene's registered parts.
                            if (!scene.FindObject("PeekaroUIManager") && !FindHud(scene))
                                BuildGameplayHud(scene);
                        }});
        // Both level names load the same small level, so moving on from the first one still finds
        // a scene to load. The lambda copies the pointer to a string literal, which outlives the
        // loop.
        for (const char* name : {"Normal1", "Normal2"})
            list.push_back(
                {name, "", [name](Scene& scene) {
                     std::string error;
                     if (!serialize::LoadSceneJson(SmallLevelJson(4), name, scene, error))
                         ADD_FAILURE() << error;
                 }});
        engine->scenes().SetBuildList(std::move(list));
        engine->scenes().LoadSceneAsync("Peekaro", LoadSceneMode::Single);
        for (int i = 0; i < 30 && !PeekaroLevel::Instance; ++i) Step();
        ASSERT_TRUE(PeekaroLevel::Instance);
        level = PeekaroLevel::Instance.get();
        ui = PeekaroUIManager::Instance.get();
        manager = PeekaroGameManager::Instance.get();
        ASSERT_TRUE(ui && manager);
        camera = Camera::main();
        Step(150);
    }

    // Imitates closing and reopening the game: the engine goes before the store it uses, and the
    // new engine is made only once the store is open again. Whatever is still known afterwards was
    // read back from the store.
    void Restart() {
        engine.reset();
        Prefs::Uninstall();
        OpenStore();
        engine = std::make_unique<Engine>();
        Start();
    }

    // Centres the camera on the object and taps the middle of the screen.
    void TapObject(const std::string& name) {
        // Only x and y follow the object; the camera keeps its own z. The tap at 270, 480 is half
        // of the 540 by 960 screen set in Start.
        const Vec3 p = Find(name)->transform()->position();
        camera->transform()->SetPosition({p.x, p.y, camera->transform()->position().z});
        Tap({270, 480});
    }

    // Returns null when no entry has this kind, and skips empty slots in the list. Ask again after
    // an unlock, since the list is rebuilt then and an older pointer may be stale.
    ScrollViewItem* EntryOfKind(int kind) {
        for (const auto& e : ui->scrollViewItemsList)
            if (e && e->uniqueIndex == kind) return e.get();
        return nullptr;
    }

    PeekaroUIManager* ui = nullptr;
};

// Down and Up are pushed in separate frames so the touch has a beginning and an end. No further
// frame runs before the checks: the count and the stored flag must change at once, not when the
// flying picture lands.
TEST_F(PlayThroughTest, TapCollectsTheObjectInTheFrameTheTouchEnds) {
    const Vec3 p = Find("a1")->transform()->position();
    camera->transform()->SetPosition({p.x, p.y, camera->transform()->position().z});
    Input::PushPointer({PointerEvent::Kind::Down, 0, {270, 480}});
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, {270, 480}});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Find("a1")->activeSelf()) << "collected as its picture starts to rise";
    EXPECT_EQ(ui->totalItemsCollected, 1);
    EXPECT_TRUE(SaveSystem::GetDetectableItemCollectedState(0, 0, 1));
}

// Two objects and one coin are taken, so the count is 2 out of 4; neither number includes c0.
// After the restart the coin stays hidden like the other two, which shows that its collected state
// is stored although it is left out of the count.
TEST_F(PlayThroughTest, FoundCountExcludesCoinsAndSurvivesARestart) {
    TapObject("a0");
    TapObject("c0");
    TapObject("a3");
    Step(200);
    EXPECT_EQ(ui->totalItemsCollected, 2);
    EXPECT_EQ(ui->totalItemsAvailableToCollect, 4);
    Restart();
    EXPECT_EQ(ui->totalItemsCollected, 2) << "restored, coin not counted";
    EXPECT_FALSE(Find("a0")->activeSelf());
    EXPECT_FALSE(Find("c0")->activeSelf());
    EXPECT_FALSE(Find("a3")->activeSelf());
    EXPECT_TRUE(Find("a1")->activeSelf());
    EXPECT_EQ(EntryOfKind(0)->itemsCollected, 1);
    EXPECT_EQ(EntryOfKind(2)->itemsCollected, 1);
}

TEST_F(PlayThroughTest, FlightsInTheAirDuringAnUnlockCountOnce) {
    // Four quick finds: the first arrival unlocks area 1 and rebuilds the list while the other
    // three pictures are still flying.
    for (const char* name : {"a0", "a1", "a2", "a3"}) TapObject(name);
    // Long enough for all four pictures to land, including those launched before the list was
    // rebuilt.
    Step(300);
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    EXPECT_EQ(ui->totalItemsCollected, 4);
    struct Case {
        int kind, found, total;
    } cases[] = {{0, 2, 2}, {1, 1, 2}, {2, 1, 1}, {3, 0, 2}};
    // The found column adds up to 2 + 1 + 1 + 0 = 4, matching the total above. The last column
    // adds up to 7, the four objects of the first area plus the three that the unlock brings in. A
    // flight counted twice would push one row above its figure.
    for (const Case& c : cases) {
        ScrollViewItem* entry = EntryOfKind(c.kind);
        ASSERT_NE(entry, nullptr) << c.kind;
        EXPECT_EQ(entry->itemsCollected, c.found) << "kind " << c.kind;
        EXPECT_EQ(entry->totalItemsInTheScene, c.total) << "kind " << c.kind;
    }
}

TEST_F(PlayThroughTest, WholeLevelByTapsCompletesAndStoresTheProgress) {
    for (const char* name : {"a0", "a1", "a2"}) {
        TapObject(name);
        Step(150);
    }
    // Three of the four objects are enough to open the next area; a3 is left over on purpose and
    // is collected below together with the new ones.
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    EXPECT_TRUE(ui->unlockNewAreaPanel->activeSelf());
    ui->UnlockNewAreaPlayBtn();
    Step(90);
    for (const char* name : {"a3", "b0", "b1", "b2"}) {
        TapObject(name);
        Step(150);
    }
    EXPECT_TRUE(manager->isGameCompleted);
    // The fallback of -1 tells a stored number from a missing one. Finishing level 0 moves the
    // current level to 1 and makes two levels available.
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), 1);
    EXPECT_EQ(SaveSystem::GetTotalLevelsUnlocked(ModeType::Normal, -1), 2);
    // Completion also wipes the finished level's own progress: its area goes back to 0 and the
    // collected flags read false, so playing it again starts from the beginning.
    EXPECT_EQ(SaveSystem::GetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, -1), 0);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(SaveSystem::GetDetectableItemCollectedState(0, 0, k));
    // The game counts as completed well before its panel is shown, hence the extra wait.
    Step(600);
    EXPECT_TRUE(ui->levelCompletedPanel->activeInHierarchy());
}

// With x and y offsets of 1 and 3 both candidates are equally distant, so the list order decides
// and a0 wins. Collecting a1 must therefore leave the callback alone, while collecting a0 runs it
// once. The second request finds an arrow already up and spends nothing, so the counter stays at
// 1.
TEST_F(PlayThroughTest, CompassPicksTheNearestActiveObjectAndSpendsOne) {
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, 2);
    camera->transform()->SetPosition({0, 0, -10});
    // Only a0 (1, -3) and a1, moved to (-1, -3), are left: both equally far from the camera.
    for (const char* name : {"a2", "a3", "c0"}) Find(name)->SetActive(false);
    Find("a1")->transform()->SetPosition({-1, -3, 0});
    int completions = 0;
    manager->NavigateNearestObject([&] { ++completions; });
    EXPECT_TRUE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), 1);
    manager->NavigateNearestObject(nullptr);  // the arrow is still shown
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), 1);
    Object("a1")->Collected();
    EXPECT_EQ(completions, 0) << "the earlier object in the list got the arrow";
    Object("a0")->Collected();
    EXPECT_EQ(completions, 1);
    // The routine needs a few frames after the target is collected before its handle is cleared.
    Step(5);
    EXPECT_FALSE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine);
}

// Everything but a2 is switched off, and a2 shares the camera's y and z, so the distance is just
// the offset in x. At 1000 the search finds nothing and the counter stays at 3; at 999.9 the arrow
// starts and the counter drops to 2. The failed request must not block the one after it.
TEST_F(PlayThroughTest, CompassReachesUpToButNotIncluding1000Units) {
    for (const auto& d : level->currentDetectableObjectList) d->sceneObject()->SetActive(false);
    SceneObject* far = Find("a2");
    far->SetActive(true);
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, 3);
    const Vec3 c = camera->transform()->position();
    far->transform()->SetPosition({c.x + 1000, c.y, c.z});
    manager->NavigateNearestObject(nullptr);
    EXPECT_FALSE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine) << "nothing within reach";
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), 3) << "nothing spent";
    far->transform()->SetPosition({c.x + 999.9f, c.y, c.z});
    manager->NavigateNearestObject(nullptr);
    EXPECT_TRUE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), 2);
}

TEST_F(PlayThroughTest, AutoCollectWalksBothAreasToCompletion) {
    auto* driver = engine->scenes()
                       .GetSceneByName("Peekaro")
                       ->CreateObject("Driver")
                       ->AddComponent<GameTestManager>();
    // The default pause of 2 s lets each picture arrive, and so the area unlock happen, before
    // the walk reads the list's length again.
    driver->AutoCompletePressed();
    // The limit of 4000 frames turns a stuck walk into a failed check instead of an endless loop.
    // The unlock panel is answered here as a player would do it, since the driver only collects.
    for (int i = 0; i < 4000 && !manager->isGameCompleted; ++i) {
        if (ui->unlockNewAreaPanel && ui->unlockNewAreaPanel->activeSelf())
            ui->UnlockNewAreaPlayBtn();
        Step();
    }
    EXPECT_TRUE(manager->isGameCompleted);
    EXPECT_EQ(level->currentSearchAreaIndex, 1);
    // Four objects from the first area and three from the second.
    EXPECT_EQ(ui->totalItemsCollected, 7);
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, -1), 1);
}

}  // namespace
}  // namespace peekaro::testing
