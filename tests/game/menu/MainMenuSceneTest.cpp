// The "MainMenu" scene as the game builds it: the level list from the build's level files, the
// coin balance, starting a level by a tap, and the back key over the store and premium sheets.

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/menu/LoadScene.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PremiumLevelSelection.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/Store.h"
#include "game/save/SaveSystem.h"
#include "game/screens/menu/MainMenuScene.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

// Runs the real menu builder against the level files in the source tree, with gameplay replaced by
// a counter. Tests that need the menu on screen put their save values in place first, call
// StartMenu, and then work through manager, with Tap and pushed keys as the player's input. Tests
// of the level list functions alone skip StartMenu and need just the engine and its build list.
class MainMenuSceneTest : public ::testing::Test {
  protected:
    MainMenuSceneTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        // Half the width and height of the 1080 x 1920 screen in MenuFixture.h, so layout units
        // and screen pixels should not be taken as equal here. Tap and the clipping test therefore
        // ask for screen rectangles.
        Input::SetScreenSize({540, 960});
        std::vector<SceneSource> list;
        list.push_back({"MainMenu", "", BuildMainMenuScene});
        // Building this scene adds nothing to it and counts one load, so a test can tell a single
        // load from a repeated one.
        list.push_back({"Peekaro", "", [this](Scene&) { ++gameplayLoads; }});
        // A level's name in the list is its mode followed by a number from 1, while the menu
        // functions count from 0: Normal2 is index 1 of ModeType::Normal. These entries carry a
        // file path and an empty builder.
        for (const char* level :
             {"Normal1", "Normal2", "Normal3", "Premium1", "Premium2", "Premium3", "Premium4"})
            list.push_back({level,
                            std::string(PEEKARO_SOURCE_DIR) + "/content/levels/" + level + ".json",
                            {}});
        engine->scenes().SetBuildList(std::move(list));
    }
    ~MainMenuSceneTest() override {
        // The engine goes first, while the store is still installed. Left to the member
        // destructors it would be torn down after Prefs::Uninstall. The pause flag is static and
        // would carry over into the next test, so it is cleared as well.
        engine.reset();
        Prefs::Uninstall();
        AudioListener::pause = false;
    }
    // Loads the menu and leaves it idle with no pop-up open. Save values that the menu should show
    // at its start must be stored before this call. It returns void because the ASSERT macros need
    // that.
    void StartMenu() {
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadSceneNow("MainMenu", LoadSceneMode::Single, &error))
            << error;
        // The manager takes some frames to start, so this polls for it and gives up after 60
        // frames instead of hanging. The assertion after the loop tells the two outcomes apart.
        for (int i = 0;
             i < 60 && !(MainMenuManager::Instance && MainMenuManager::Instance->isStarted()); ++i)
            Step();
        ASSERT_TRUE(MainMenuManager::Instance && MainMenuManager::Instance->isStarted());
        // A plain pointer into the menu scene, to be used only while that scene is loaded.
        manager = MainMenuManager::Instance.get();
        Step(2);
        // A first launch opens the daily reward's pop-up over the menu; close it as a player
        // would, with the back key.
        SceneObject* daily = engine->scenes().GetActiveScene()->FindObject("Daily reward pop-up");
        // Each test has its own empty store, so each start is a first launch and the pop-up is
        // expected, not optional. Left open, it would take the first back key a test sends.
        ASSERT_TRUE(daily && daily->activeSelf());
        Input::PushKey(Key::Escape);
        Step();
        ASSERT_FALSE(daily->activeSelf());
    }
    // Gives one entry per child in list order, so the size of the result is the number of cards
    // and index 0 is the first level.
    std::vector<LevelSelectionButton*> Buttons(Transform* content) {
        std::vector<LevelSelectionButton*> out;
        for (Transform* child : content->children())
            out.push_back(child->sceneObject()->GetComponent<LevelSelectionButton>());
        return out;
    }
    void Step(int frames = 1) { engine->RunFrames(frames); }
    // Presses and releases at the centre of the element's screen rectangle: x 100 with width 40
    // gives 120. Down and up go into separate frames, so the UI handles the press before it sees
    // the release. The element has to be laid out on screen for the rectangle to be of use.
    void Tap(Transform* element) {
        const Rect r =
            ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(element));
        const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        Input::PushPointer({PointerEvent::Kind::Down, 0, p});
        Step();
        Input::PushPointer({PointerEvent::Kind::Up, 0, p});
        Step();
    }
    bool InGameplay() {
        Scene* s = engine->scenes().GetActiveScene();
        return s && s->name() == "Peekaro";
    }

    // Declared before the engine, so it is ready when the constructor opens the store in it and is
    // destroyed after the engine.
    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    MainMenuManager* manager = nullptr;
    int gameplayLoads = 0;
};

TEST_F(MainMenuSceneTest, LevelListShowsTheBuildsLevelsWithPlaceNamesAndTheirTotals) {
    SaveSystem::TotalCoins(5);
    StartMenu();
    EXPECT_EQ(manager->coinsTxt->text, "05");
    EXPECT_FALSE(LoadScene::Instance->panelObj->activeSelf()) << "loading screen gone";
    EXPECT_FALSE(AudioListener::pause);
    LevelSelection* list = manager->levelSelectionScript.get();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->panelObj->activeInHierarchy());
    EXPECT_FALSE(manager->storeScript->panelObj->activeInHierarchy());
    EXPECT_FALSE(manager->premiumLevelSelectionScript->panelObj->activeInHierarchy());
    auto buttons = Buttons(list->levelContentTrans.get());
    // The build holds seven level files, but the four Premium ones belong to the other list, which
    // leaves Normal1 to Normal3.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->levelName, "Rural Island");
    EXPECT_EQ(buttons[1]->levelName, "Harbour Town");
    EXPECT_EQ(buttons[2]->levelName, "Forest Camp");
    // The exact totals depend on the content files, so a lower bound is checked here and the
    // agreement with MenuLevels at the end.
    for (auto* b : buttons) EXPECT_GE(b->totalItemsCollectToComplete, 20) << b->levelName;
    EXPECT_TRUE(buttons[0]->interactable);
    // Nothing about unlocked levels was stored, so the first level is open and the next one is
    // locked.
    EXPECT_EQ(buttons[0]->levelStatusTxt->text, "Let's Start");
    EXPECT_EQ(buttons[1]->levelStatusTxt->text, "Locked");
    EXPECT_TRUE(buttons[0]->playButtonHighlightAnimation->IsPlaying());
    EXPECT_EQ(MenuLevels(ModeType::Normal, 3)[0].totalItems,
              buttons[0]->totalItemsCollectToComplete);
}

TEST_F(MainMenuSceneTest, TappingTheOpenLevelStoresItAndLoadsGameplay) {
    // Two levels are unlocked and index 1 is the current one with 6 items found. That makes card 0
    // completed and card 1 the one to resume.
    SaveSystem::SetTotalLevelsUnlocked(ModeType::Normal, 2);
    SaveSystem::SetCurrentLevelIndex(ModeType::Normal, 1);
    SaveSystem::SetCollectedItemsInTheLevel(0, 1, 6);
    StartMenu();
    auto buttons = Buttons(manager->levelSelectionScript->levelContentTrans.get());
    EXPECT_EQ(buttons[1]->levelStatusTxt->text, "Keep Playing");
    // The completed card is tapped first, while no level has been stored yet. After the second tap
    // a missing "LevelName" could no longer prove that this one did nothing.
    Tap(buttons[0]->transform());  // completed
    EXPECT_FALSE(Prefs::HasKey("LevelName"));
    Tap(buttons[1]->transform());
    EXPECT_EQ(Prefs::GetString("LevelName"), "Harbour Town");
    // Normal is stored as 0, so the fallback of -1 separates a stored 0 from a key that was not
    // written. The index below uses the same fallback.
    EXPECT_EQ(Prefs::GetInt("ModeType", -1), 0);
    EXPECT_EQ(Prefs::GetInt("NormalCurrentLevelIndex", -1), 1);
    EXPECT_TRUE(LoadScene::Instance->panelObj->activeSelf());
    for (int i = 0; i < 10 && !InGameplay(); ++i) Step();
    EXPECT_TRUE(InGameplay());
    EXPECT_EQ(gameplayLoads, 1);
}

TEST_F(MainMenuSceneTest, EscapeClosesTheTopSheet) {
    StartMenu();
    manager->OpenStorePanel();
    Step();
    EXPECT_TRUE(manager->storeScript->panelObj->activeInHierarchy());
    manager->storeScript->BuyCompassWithAds();  // no ad ready: the notice over the store
    Step();
    EXPECT_TRUE(manager->storeScript->noVideoAvailObj->activeInHierarchy());
    // One press closes one layer: the notice goes and the store under it stays until the next
    // press. The frame after each key lets the press be handled before the checks.
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(manager->storeScript->noVideoAvailObj->activeInHierarchy());
    EXPECT_TRUE(manager->storeScript->panelObj->activeInHierarchy());
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(manager->storeScript->panelObj->activeInHierarchy());
    manager->OpenPremiumLevelSelection();
    Step();
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(manager->premiumLevelSelectionScript->panelObj->activeInHierarchy());
    manager->OpenSettingsPanel();
    Step();
    EXPECT_TRUE(manager->settingspanelScript->panelObj->activeInHierarchy());
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(manager->settingspanelScript->panelObj->activeInHierarchy());
    // Closing the last sheet must not reach through to the level list, which stays up under the
    // sheets.
    EXPECT_TRUE(manager->levelSelectionScript->panelObj->activeInHierarchy());
}

// The premium list scrolls inside its sheet: the cards below the fold are cut off above the
// sheet's rounded bottom corners, not by the sheet's square outline.
TEST_F(MainMenuSceneTest, PremiumListIsCutAboveTheSheetsRoundedCorners) {
    StartMenu();
    manager->OpenPremiumLevelSelection();
    Step();
    Transform* content = manager->premiumLevelSelectionScript->levelContentTrans.get();
    // The casts and lookups below rely on the chain content, viewport, sheet, so both parents are
    // checked before they are used.
    ASSERT_TRUE(content && content->parent() && content->parent()->parent());
    auto* viewport = static_cast<RectTransform*>(content->parent());
    ASSERT_TRUE(viewport->sceneObject()->GetComponent<ui::RectMask2D>()) << "the list's clip";
    auto* sheet = static_cast<RectTransform*>(viewport->parent());
    auto* sheetImage = sheet->sceneObject()->GetComponent<ui::Image>();
    ASSERT_TRUE(sheetImage && sheetImage->sprite.valid());
    const Rect clip = ui::RectTransformUtility::GetScreenRect(viewport);
    const Rect card = ui::RectTransformUtility::GetScreenRect(sheet);
    // The corner's radius on screen: the sprite's border at the canvas scale.
    const float scale = card.height / sheet->sizeDelta.y;  // the sheet is not stretched
    // The border is in sprite pixels, so it is first turned into layout units at 100 per unit and
    // then into screen pixels. A border of 48 at 200 pixels per unit is 24 units, or 12 pixels at
    // a scale of 0.5.
    const float radius =
        sheetImage->sprite.border.bottom * 100.0f / sheetImage->sprite.pixelsPerUnit * scale;
    ASSERT_GT(radius, 0);
    // Screen y grows upwards, so yMin is the bottom edge and the clip has to start at least one
    // radius above it.
    EXPECT_GE(clip.yMin(), card.yMin() + radius) << "the list runs into the rounded bottom";
    EXPECT_GE(clip.xMin(), card.xMin());
    EXPECT_LE(clip.xMax(), card.xMax());
    // The cards below the fold are there to scroll to, and cut by the clip.
    EXPECT_GT(content->children().size(), 3u);
}

TEST_F(MainMenuSceneTest, SettingsStartWithTheStoredFlagsAndTheirSwitchesWork) {
    // Only music is stored as off. The sound group at 20 decibels shows that a flag without a
    // stored value counts as on.
    SaveSystem::IsMusicOn(false);
    StartMenu();
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), -80.0f);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), 20.0f);
    manager->OpenSettingsPanel();
    Step();
    // The tap goes to the parent of the moving knob, so it does not depend on which side the knob
    // rests.
    Tap(manager->settingspanelScript->musicToggleImageTrans->parent());
    EXPECT_TRUE(SaveSystem::IsMusicOn());
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), 20.0f);
}

TEST_F(MainMenuSceneTest, StoreBuysThroughItsButtonsAndTheBalanceFollows) {
    // The balance is exactly one compass price, so the first purchase empties it and the second
    // must fail.
    SaveSystem::TotalCoins(kCompassPrice);
    StartMenu();
    manager->OpenStorePanel();
    Step();
    Store* store = manager->storeScript.get();
    const int free = SaveSystem::StartingPowerUpCount;
    EXPECT_EQ(store->remainingCompassTxt->text, "Remaining: " + std::to_string(free));
    // The button has no field on Store, so it is found by name among the siblings of the label.
    // Renaming it in the scene breaks this lookup.
    Transform* row = store->remainingCompassTxt->transform()->parent();
    Transform* buy = nullptr;
    for (Transform* child : row->children())
        if (child->sceneObject()->name == "Buy with coins") buy = child;
    ASSERT_TRUE(buy);
    Tap(buy);
    EXPECT_EQ(SaveSystem::TotalCoins(), 0);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), free + 1);
    EXPECT_EQ(store->remainingCompassTxt->text, "Remaining: " + std::to_string(free + 1));
    EXPECT_EQ(manager->coinsTxt->text, "00");
    // The unchanged counter shows that a purchase without enough coins hands out nothing.
    Tap(buy);  // nothing left to pay with
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), free + 1);
}

TEST_F(MainMenuSceneTest, ALevelFileNamesItsPlaceAndFace) {
    // Writes a level file with the given meta and the same three objects, two to find and one
    // coin, and returns its path for the build list.
    const auto write = [&](const std::string& name, const std::string& meta) {
        const auto path = dir.path() / (name + ".json");
        std::ofstream(path) << R"({"meta": )" << meta << R"(, "objects": [
            {"id": "a", "components": [{"type": "DetectableObject", "uniqueIndex": 0}]},
            {"id": "b", "components": [{"type": "DetectableObject", "uniqueIndex": 1}]},
            {"id": "c", "tag": "Coin", "components": [{"type": "DetectableObject"}]}]})";
        return path.string();
    };
    // Replaces the list from the constructor. FindCats1 and FindCats2 become indexes 0 and 1 of
    // their mode.
    engine->scenes().SetBuildList(
        {{"FindCats1", write("named", R"({"levelName": "Cat Castle", "face": "emoji:1F431"})"), {}},
         {"FindCats2", write("unnamed", R"({"seed": 4})"), {}}});
    const MenuLevel named = MenuLevelInfo(ModeType::FindCats, 0);
    EXPECT_EQ(named.displayName, "Cat Castle");
    EXPECT_EQ(named.emoji, "emoji:1F431");
    EXPECT_EQ(named.totalItems, 2);  // the coin is not an object to find
    // A file that names nothing keeps the list's own name and face.
    const MenuLevel unnamed = MenuLevelInfo(ModeType::FindCats, 1);
    // The fallback goes by position: index 1 gets the second place name, as Normal2 does.
    EXPECT_EQ(unnamed.displayName, "Harbour Town");
    EXPECT_EQ(unnamed.totalItems, 2);
    // The minimum passed is 0, so both entries come from the files in the build.
    EXPECT_EQ(MenuLevels(ModeType::FindCats, 0).size(), 2u);
}

TEST_F(MainMenuSceneTest, ALevelFileThatCountsItsObjectsIsReadOnlyToTheEndOfItsMeta) {
    // What follows "meta" is not even valid JSON: it is never read.
    const auto path = dir.path() / "counted.json";
    // The count of 7 has to come from "objectsToFind", as the object list breaks off and could not
    // be counted.
    std::ofstream(path) << R"({"meta": {"levelName": "Quick Look", "objectsToFind": 7},
                               "objects": [{"id": "a", "components": [ this is not read )";
    engine->scenes().SetBuildList({{"FindCats1", path.string(), {}}});
    const MenuLevel level = MenuLevelInfo(ModeType::FindCats, 0);
    EXPECT_EQ(level.displayName, "Quick Look");
    EXPECT_EQ(level.totalItems, 7);
}

TEST_F(MainMenuSceneTest, PlaceNamesRunOnNumberedOnceTheyAreUsedUp) {
    EXPECT_EQ(MenuLevelInfo(ModeType::Normal, 0).displayName, "Rural Island");
    EXPECT_EQ(MenuLevelInfo(ModeType::Normal, 1).displayName, "Harbour Town");
    EXPECT_EQ(MenuLevelInfo(ModeType::Normal, 2).displayName, "Forest Camp");
    // The first name returns at index 12 with a 2 behind it, so the plain names cover indexes 0 to
    // 11. No such level is in the build, and the name is still given.
    EXPECT_EQ(MenuLevelInfo(ModeType::Normal, 12).displayName, "Rural Island 2");
    EXPECT_EQ(MenuLevelInfo(ModeType::Premium, 0).displayName, "Crystal Caves");
    // Without level files in the build the list keeps its minimum, at the default total.
    engine->scenes().SetBuildList({});
    // With no files, the 3 asked for decides the size of the list.
    const auto levels = MenuLevels(ModeType::Premium, 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2].totalItems, 100);
}

}  // namespace
}  // namespace peekaro::testing
