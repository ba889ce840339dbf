// The daily rewards in the "MainMenu" scene as the game builds it, with the wall clock set and
// moved by the test and the player's taps: a day at a time, several days, the clock set back,
// ten days away, a restart, and the back key over the pop-ups.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/rewards/DailyRewardsSaveSystem.h"
#include "game/menu/rewards/DailyRewrads.h"
#include "game/save/SaveSystem.h"
#include "game/screens/menu/MainMenuScene.h"
#include "game/screens/menu/DailyRewardsPanel.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

// Two kinds of time run here: the ManualClock moves only by Advance, and RunFrames moves game
// time. A test that lets days pass has to do both, first the clock and then enough frames for the
// timer to read it. The manager and rewards pointers belong to the scene, so they dangle after
// engine.reset() until StartMenu fills them again.
class DailyRewardsMenuTest : public ::testing::Test {
  protected:
    DailyRewardsMenuTest() {
        Clock::Use(clock);
        OpenStore();
    }
    // The engine goes first, while the store and the clock that its objects may still use are
    // installed. Clock::Use(nullptr) comes after that, so no test leaves its clock behind for the
    // next.
    ~DailyRewardsMenuTest() override {
        engine.reset();
        Prefs::Uninstall();
        Clock::Use(nullptr);
        // A static flag outlives the engine, so a menu that paused the sound would otherwise leave
        // it paused for the next test.
        AudioListener::pause = false;
    }
    // Also used for a restart: the old store is uninstalled before the same database file is
    // opened again, so what is read afterwards comes from the file.
    void OpenStore() {
        Prefs::Uninstall();
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        // A store held only in memory would start empty at each reopening, and the restart tests
        // could not tell kept state from lost state.
        ASSERT_FALSE(Prefs::Current()->inMemory());
    }
    // A new run of the game: a fresh engine over the stored state, the menu up.
    void StartMenu() {
        // A restart calls engine.reset() before this, because the assignment alone would construct
        // the new Engine while the old one is still alive.
        engine = std::make_unique<Engine>();
        Input::SetScreenSize({540, 960});
        // "Peekaro" is listed with an empty builder, so the menu can refer to it by name without
        // any gameplay being built.
        engine->scenes().SetBuildList(
            {{"MainMenu", "", BuildMainMenuScene}, {"Peekaro", "", [](Scene&) {}}});
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadSceneNow("MainMenu", LoadSceneMode::Single, &error))
            << error;
        // Instance is tested before it is used because it may still be null in the first frames.
        // The loop gives up after 120 frames, and the assertion below turns that into a failure.
        for (int i = 0;
             i < 120 && !(MainMenuManager::Instance && MainMenuManager::Instance->isStarted()); ++i)
            Step();
        ASSERT_TRUE(MainMenuManager::Instance && MainMenuManager::Instance->isStarted());
        manager = MainMenuManager::Instance.get();
        rewards = Object("Daily rewards")->GetComponent<DailyRewrads>();
        ASSERT_TRUE(rewards);
        Settle();
    }
    void Step(int frames = 1) { engine->RunFrames(frames); }
    // The flags read false before work has begun as well as after it has ended, so two frames run
    // before they are looked at. Running out of the 120 frames is not reported here; the checks
    // that follow would show it.
    void Settle() {
        Step(2);
        for (int i = 0; i < 120 && (rewards->isRefreshing() || rewards->isCollecting()); ++i)
            Step();
    }
    SceneObject* Object(const std::string& name) {
        return engine->scenes().GetActiveScene()->FindObject(name);
    }
    // The object called `name` under `root`, at any depth.
    static SceneObject* Under(SceneObject* root, const std::string& name) {
        // Depth first: a child is compared, then its whole subtree, before the next sibling. The
        // first match wins, root itself is not compared, and null comes back when nothing matches,
        // which Tap reports as a failure.
        for (Transform* child : root->transform()->children()) {
            if (child->sceneObject()->name == name) return child->sceneObject();
            if (SceneObject* found = Under(child->sceneObject(), name)) return found;
        }
        return nullptr;
    }
    // Goes through the pointer at the centre of the object's screen rectangle instead of calling
    // the button's handler, so a button covered by something else would not react. Down and up get
    // a frame each, so that both states are seen.
    void Tap(SceneObject* o) {
        ASSERT_TRUE(o && o->activeInHierarchy());
        const Rect r =
            ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(o->transform()));
        const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        Input::PushPointer({PointerEvent::Kind::Down, 0, p});
        Step();
        Input::PushPointer({PointerEvent::Kind::Up, 0, p});
        Step();
    }
    // Game time for the timers' once-a-second check to see the clock.
    void LetTheTimerLook() { Step(90); }
    // Looked up again at each call, so these stay usable after a restart. They must find hidden
    // objects too, since the tests read activeSelf() as false on them.
    SceneObject* PopUp() { return Object("Daily reward pop-up"); }
    SceneObject* Summary() { return Object("Daily reward summary"); }
    SceneObject* Sheet() { return Object("Daily rewards panel"); }
    // One letter for each day in list order, so "CRLLLLL" means day 1 claimed, day 2 ready and the
    // rest locked. The first active face decides, and '?' means that none is shown.
    std::string Faces() {
        std::string out;
        for (const Ref<RewardItem>& item : rewards->rewardItemList)
            out += item->lockedStateObj->activeSelf()         ? 'L'
                   : item->readyToClaimStateObj->activeSelf() ? 'R'
                   : item->claimedStateObj->activeSelf()      ? 'C'
                                                              : '?';
        return out;
    }
    // From the pop-up: claim, read the summary, collect.
    std::string ClaimFromThePopUp() {
        EXPECT_TRUE(PopUp()->activeSelf());
        Tap(Under(PopUp(), "Claim button"));
        EXPECT_FALSE(PopUp()->activeSelf());
        EXPECT_TRUE(Sheet()->activeSelf()) << "the days show behind the summary";
        EXPECT_TRUE(Summary()->activeSelf());
        // Read while the summary is open, so the caller can compare the promised amounts with what
        // the balance gains after the collect.
        const std::string text = rewards->claimedPanelDescText->text;
        Tap(Under(Summary(), "Collect button"));
        Settle();
        EXPECT_FALSE(Summary()->activeSelf());
        return text;
    }
    int Count(PowerUpType p) { return SaveSystem::GetPowerUpCounter(p, 0); }

    // Declared first and therefore destroyed last, after the destructor body has uninstalled the
    // store whose file lies in it.
    TempDir dir;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime::FromCivil(2026, 3, 1, 9, 0, 0));
    std::unique_ptr<Engine> engine;
    MainMenuManager* manager = nullptr;
    DailyRewrads* rewards = nullptr;
};

TEST_F(DailyRewardsMenuTest, TheDaysUnlockWithTheClockAndEachIsGivenOnce) {
    const auto& table = MenuDailyRewards();
    StartMenu();
    EXPECT_EQ(Faces(), "RLLLLLL");
    EXPECT_EQ(ClaimFromThePopUp(), "YOU GET " + std::to_string(table[0].coins) + " COINS");
    EXPECT_EQ(SaveSystem::TotalCoins(), table[0].coins);
    EXPECT_EQ(manager->coinsTxt->text, std::to_string(table[0].coins));
    EXPECT_EQ(Faces(), "CLLLLLL");
    // The countdown runs from the moment day 1 was counted: 86400 - 2 = 86398 seconds, shown as
    // 23:59:58.
    clock->Advance(2);
    LetTheTimerLook();
    EXPECT_EQ(Under(Sheet(), "Next reward")->GetComponent<ui::Text>()->text,
              "Next reward in 23:59:58");
    Tap(Under(Sheet(), "Close button"));
    EXPECT_FALSE(Sheet()->activeSelf());

    // A day later, with the menu still open.
    const int magnifiers = Count(PowerUpType::Magnifier);
    clock->Advance(86400);
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "CRLLLLL");
    EXPECT_EQ(ClaimFromThePopUp(), "YOU GET 150 COINS , 1 Magnigiers, 0 Compass.");
    EXPECT_EQ(SaveSystem::TotalCoins(), table[0].coins + table[1].coins);
    EXPECT_EQ(Count(PowerUpType::Magnifier), magnifiers + table[1].magnifiers);

    // The clock set back two days: nothing unlocks, and the next day counts from then.
    log::Capture logs;
    // The stored time now lies ahead of the clock. It is logged and replaced by the current time,
    // so the two days need not be lived through again before the next unlock.
    clock->Advance(-2 * 86400);
    LetTheTimerLook();
    EXPECT_TRUE(logs.Contains("is in the future"));
    EXPECT_EQ(Faces(), "CCLLLLL");
    // 86340 seconds after the set-back is one minute short of a day and unlocks nothing; the 60
    // seconds below reach exactly 86400, which does.
    clock->Advance(86400 - 60);
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "CCLLLLL");
    clock->Advance(60);
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "CCRLLLL");

    // Three days away while the game is closed.
    engine.reset();
    OpenStore();
    // Three whole days and an hour: the hour unlocks nothing, so the count goes from 3 to 3 + 3 =
    // 6. Days 3 to 6 are then ready together, and one claim gives their sum.
    clock->Advance(3 * 86400 + 3600);
    StartMenu();
    LetTheTimerLook();
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 6);
    EXPECT_EQ(Faces(), "CCRRRRL");
    const int coins = SaveSystem::TotalCoins();
    EXPECT_EQ(ClaimFromThePopUp(), "YOU GET 1150 COINS , 1 Magnigiers, 2 Compass.");
    EXPECT_EQ(SaveSystem::TotalCoins(), coins + 1150);

    // Ten days away: the cycle holds seven; the day after the seventh is claimed starts anew.
    clock->Advance(10 * 86400);
    // 6 + 10 would be 16, but the count is held at 7. Days 1 to 6 are already claimed, so only day
    // 7 becomes ready.
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "CCCCCCR");
    EXPECT_EQ(ClaimFromThePopUp(), "YOU GET 1000 COINS , 2 Magnigiers, 2 Compass.");
    EXPECT_EQ(Faces(), "CCCCCCC");
    // With the seventh claimed, the next day clears the claims and counts from nothing, which
    // gives 0 + 1 = 1 unlocked day.
    clock->Advance(86400);
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "RLLLLLL");
    EXPECT_TRUE(PopUp()->activeSelf());
}

// The game restarted after a collect and after a summary left open: what was collected stays
// collected and is not given again; what was not stays ready.
TEST_F(DailyRewardsMenuTest, ARestartKeepsWhatWasCollectedAndWhatWaits) {
    StartMenu();
    ClaimFromThePopUp();
    const int coins = SaveSystem::TotalCoins();
    clock->Advance(86400);
    LetTheTimerLook();
    // Only the claim is pressed, not the collect, so the engine below goes away with the reward
    // shown but not yet given.
    Tap(Under(PopUp(), "Claim button"));
    ASSERT_TRUE(Summary()->activeSelf());

    engine.reset();
    OpenStore();
    StartMenu();
    EXPECT_EQ(SaveSystem::TotalCoins(), coins);
    EXPECT_EQ(Faces(), "CRLLLLL");
    EXPECT_TRUE(PopUp()->activeSelf());
    // Day 2 was counted before the restart and the clock has not moved since, so the timer's new
    // look must find no further day.
    LetTheTimerLook();
    EXPECT_EQ(Faces(), "CRLLLLL") << "the day is not counted twice";
    ClaimFromThePopUp();
    EXPECT_EQ(SaveSystem::TotalCoins(), coins + MenuDailyRewards()[1].coins);

    engine.reset();
    OpenStore();
    StartMenu();
    EXPECT_EQ(Faces(), "CCLLLLL");
    // Nothing is ready after the collect, so the pop-up stays closed on this launch.
    EXPECT_FALSE(PopUp()->activeSelf());
    EXPECT_EQ(SaveSystem::TotalCoins(), coins + MenuDailyRewards()[1].coins);
}

TEST_F(DailyRewardsMenuTest, AnUnreadableStoredDayCountsFromNow) {
    // Written before the menu starts, so the timer meets the text on its first look.
    Prefs::SetString(kDailyRewardTimerKey, "the day after tomorrow");
    log::Capture logs;
    StartMenu();
    LetTheTimerLook();
    EXPECT_TRUE(logs.Contains("is unreadable"));
    // The clock stands still during the frames, so the time stored in place of the text can be
    // compared for equality.
    EXPECT_EQ(DateTime::Parse(Prefs::GetString(kDailyRewardTimerKey)), clock->Now());
    clock->Advance(86400);
    LetTheTimerLook();
    // One day from the first launch and one from the 86400 seconds since the timer was set anew
    // make 2.
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 2);
}

TEST_F(DailyRewardsMenuTest, TheBackKeyClosesThePopUpsTopmostFirst) {
    StartMenu();
    Tap(Under(PopUp(), "Claim button"));
    ASSERT_TRUE(Summary()->activeSelf());
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(Summary()->activeSelf());
    EXPECT_TRUE(Sheet()->activeSelf());
    // Claiming only opens the summary; the day is marked and the coins are added by the collect.
    // Backing out therefore leaves day 1 ready.
    EXPECT_EQ(Faces(), "RLLLLLL") << "closing the summary gives nothing";
    EXPECT_EQ(SaveSystem::TotalCoins(), 0);
    Input::PushKey(Key::Escape);
    Step();
    EXPECT_FALSE(Sheet()->activeSelf());
    // The second key press is used up by the sheet and does not go on to the level selection
    // beneath it.
    EXPECT_TRUE(manager->levelSelectionScript->panelObj->activeInHierarchy());
}

}  // namespace
}  // namespace peekaro::testing
