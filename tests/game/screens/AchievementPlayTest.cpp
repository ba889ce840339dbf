// From a played level to its achievement and back: the driver collects Normal1, the player
// returns to the menu, claims the achievement the level unlocked, and the next level's magnifier
// button shows the power-ups it gave.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BuildList.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/AchievementPanelButton.h"
#include "game/save/SaveSystem.h"
#include "game/screens/Autoplay.h"
#include "game/screens/menu/AchievementPanel.h"
#include "support/FrameWait.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// The store, the clock and the screen size are set before any scene loads. They are global, so the
// fixture also has to take the store and the clock out again.
class AchievementPlayTest : public ::testing::Test {
  protected:
    AchievementPlayTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
        engine = std::make_unique<Engine>();
        Input::SetScreenSize({540, 960});
        engine->scenes().SetBuildList(
            MakeBuildList(std::filesystem::path(PEEKARO_SOURCE_DIR) / "content"));
    }
    ~AchievementPlayTest() override {
        // The engine goes first, while the clock and the store are still installed for anything
        // its teardown reaches.
        engine.reset();
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    SceneObject* Find(const std::string& name) {
        return engine->scenes().GetActiveScene()->FindObject(name);
    }
    // Searches depth first below root and returns the first match, or null; root must not be null
    // and is not itself compared. Searching under one panel matters because names repeat: both the
    // daily reward and the achievement panel have a "Close button".
    static SceneObject* Under(SceneObject* root, const std::string& name) {
        for (Transform* child : root->transform()->children()) {
            if (child->sceneObject()->name == name) return child->sceneObject();
            if (SceneObject* found = Under(child->sceneObject(), name)) return found;
        }
        return nullptr;
    }
    // Presses and releases at the centre of the object's rectangle, one frame each, so the object
    // must have a RectTransform. The assertion leaves only this helper, so after a failed tap the
    // test itself carries on.
    void Tap(SceneObject* o) {
        ASSERT_TRUE(o && o->activeInHierarchy()) << (o ? o->name : "nothing");
        const Rect r =
            ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(o->transform()));
        const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        Input::PushPointer({PointerEvent::Kind::Down, 0, p});
        engine->Step(1.0f / 60);
        Input::PushPointer({PointerEvent::Kind::Up, 0, p});
        engine->Step(1.0f / 60);
    }
    // The bound of 3600 keeps a condition that never comes true from hanging the test.
    bool Until(const std::function<bool()>& done) {
        return testing::RunFramesUntil(*engine, done, 60 * 60);
    }
    bool InScene(const char* name) {
        Scene* s = engine->scenes().GetActiveScene();
        return s && s->name() == name;
    }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
};

TEST_F(AchievementPlayTest, APlayedLevelUnlocksItsAchievementAndTheGameplayButtonShowsTheReward) {
    // Stores the chosen mode and level, so it has to come before the gameplay scene loads. Level
    // index 0 is the scene "Normal1".
    PrepareAutoplay({ModeType::Normal, 0});
    std::string error;
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Peekaro", LoadSceneMode::Single, &error)) << error;
    // The driver sits in the persistent scene, apart from the gameplay scene it plays.
    SceneObject* driverObject = engine->scenes().persistentScene().CreateObject("Autoplay");
    auto* driver = driverObject->AddComponent<AutoplayDriver>();
    driver->level = {ModeType::Normal, 0};
    driver->levelName = "Normal1";
    ASSERT_TRUE(Until([&] { return driver->finished(); }));
    ASSERT_TRUE(driver->succeeded()) << driver->failure();
    // The driver has done its part; from here on the taps come from the test alone.
    Destroy(driverObject);
    // Finds are counted under AchievementType::None, the type the first row of the panel carries
    // below.
    const int found =
        SaveSystem::GetAchievementProgress(static_cast<int>(AchievementType::None), 0);
    EXPECT_GE(found, driver->outcome().total);

    // Back to the menu from the level-completed panel.
    Tap(Under(Find("LevelCompletedPanel"), "ContinueButton"));
    // The menu scene can be active before its manager has started, so the wait covers both. The
    // instance is checked before it is used.
    ASSERT_TRUE(Until([&] {
        return InScene("MainMenu") && MainMenuManager::Instance &&
               MainMenuManager::Instance->isStarted();
    }));
    // This pop-up opens by itself on a first launch and is closed before the menu is used.
    SceneObject* daily = Find("Daily reward pop-up");
    ASSERT_TRUE(Until([&] { return daily->activeSelf(); })) << "a first launch's daily reward";
    Tap(Under(daily, "Close button"));

    Tap(Find("Achievements button"));
    AchievementPanel* panel = MainMenuManager::Instance->achievementPanelScript.get();
    ASSERT_TRUE(panel && panel->panelObj->activeInHierarchy());
    AchievementPanelButton* first = panel->achievementPanelButtonList[0].get();
    ASSERT_EQ(first->achievementType, AchievementType::None);
    ASSERT_EQ(first->totalItemsToUnlockThis, MenuAchievements()[0].threshold);
    ASSERT_LE(first->totalItemsToUnlockThis, found);
    // The shown progress stops at the threshold, while the second row shows the full count: 15
    // finds would read "10/10" and "15/100".
    EXPECT_EQ(first->progressTxt->text, "10/10");
    // The next row counts the same finds towards its own threshold.
    AchievementPanelButton* second = panel->achievementPanelButtonList[1].get();
    EXPECT_EQ(second->progressTxt->text, std::to_string(found) + "/100");
    EXPECT_FALSE(second->claimBtn->activeSelf());
    // Tap aims at where the button is at that moment, so the row must have stopped moving first.
    ASSERT_TRUE(Until([&] {
        auto* row = static_cast<RectTransform*>(first->transform());
        return std::abs(row->anchoredPosition().x - AchievementPanel::kRowShownX) < 0.01f;
    })) << "the row slides in";

    // The store is new, so this read gives the free starting count, and the reward is measured
    // from there.
    const int magnifiers = SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0);
    Tap(first->claimBtn.get());
    // The power-ups are added by the tap on the row, before the pop-up's own claim button is
    // pressed.
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0),
              magnifiers + MenuAchievements()[0].amount);
    SceneObject* reward = Find("Reward pop-up");
    ASSERT_TRUE(reward->activeSelf());
    Tap(Under(reward, "Claim button"));
    ASSERT_TRUE(Until([&] { return !reward->activeSelf(); }));
    EXPECT_TRUE(first->clearImageObj->activeSelf());

    // The next level: its magnifier button counts the reward.
    Tap(Under(panel->panelObj.get(), "Close button"));
    Tap(Find("Level 2"));
    // This wait is the final check. Each pointer is tested before the next is followed, because
    // the scene and its interface appear some frames after the tap.
    ASSERT_TRUE(Until([&] {
        return InScene("Peekaro") && PeekaroUIManager::Instance &&
               PeekaroUIManager::Instance->searchPowerCountertxt &&
               PeekaroUIManager::Instance->searchPowerCountertxt->text ==
                   std::to_string(magnifiers + MenuAchievements()[0].amount);
    }));
}

}  // namespace
}  // namespace peekaro
