// Rewards through the peekaro binary, headless, with scripted taps: a played level's achievement
// claimed in the menu and the first launch's daily reward collected, each given once across
// runs of the game.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "e2e/BinaryRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTree.h"
#include "game/menu/MainMenuManager.h"
#include "game/save/SaveSystem.h"
#include "game/screens/menu/AchievementPanel.h"
#include "game/screens/menu/DailyRewardsPanel.h"
#include "game/screens/menu/MainMenuScene.h"

namespace peekaro {
namespace {

// Where the menu puts the controls these runs tap, at the binary's default 540 x 960: read from
// the same menu built here, with every row slid in.
std::map<std::string, Vec2> MenuControls() {
    // This folder belongs to the function alone, so the menu built here never touches the data
    // directory the binary runs use.
    testing::TempDir dir;
    Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
    // Enough finds for the first row's claim button to show.
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::None), 50);
    std::map<std::string, Vec2> at;
    {
        // The inner block ends the engine and its scene before Prefs::Uninstall at the bottom of
        // the function, while the collected points outlive it in the map.
        Engine engine;
        Input::SetScreenSize({540, 960});
        engine.scenes().SetBuildList({{"MainMenu", "", BuildMainMenuScene}});
        std::string error;
        // A failed load returns an empty map, so the first controls.at() in Taps then throws
        // instead of tapping somewhere arbitrary.
        if (!engine.scenes().LoadSceneNow("MainMenu", LoadSceneMode::Single, &error)) {
            ADD_FAILURE() << error;
            Prefs::Uninstall();
            return at;
        }
        engine.RunFrames(60);
        Scene* menu = engine.scenes().GetActiveScene();
        // The parent is looked up by name in the scene and the child by its path below that
        // parent. If either is missing, the empty Rect gives a centre at x 0, which the check in
        // Taps reports with the control's name. A rect at x 100 that is 80 wide gives 140.
        auto centre = [&](const std::string& parent, const std::string& name) {
            SceneObject* p = menu->FindObject(parent);
            Transform* t = p ? p->transform()->Find(name) : nullptr;
            const Rect r =
                t ? ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(t))
                  : Rect{};
            return Vec2{r.x + r.width / 2, r.y + r.height / 2};
        };
        at["daily close"] = centre("Daily reward pop-up", "Sheet/Close button");
        at["daily claim"] = centre("Daily reward pop-up", "Sheet/Claim button");
        at["collect"] = centre("Daily reward summary", "Sheet/Collect button");
        // Taken down directly here, where the runs tap its close button; its points have been read
        // by now.
        engine.scenes().GetActiveScene()->FindObject("Daily reward pop-up")->SetActive(false);
        MainMenuManager::Instance->OpenAchievementPanel();
        engine.RunFrames(90);
        at["awards"] = centre("Level selection panel", "Achievements button");
        at["row claim"] = centre("Achievement 1", "Card/Claim button");
        at["reward claim"] = centre("Reward pop-up", "Reward card/Claim button");
    }
    Prefs::Uninstall();
    return at;
}

// gtest builds a new fixture for each test, so each one starts with an empty data directory and
// measures the menu again. Within a test all runs share that directory, which is how one run sees
// what an earlier one saved.
class RewardsRun : public PeekaroBinary {
  protected:
    // Writes a touch script and returns its path. Each tap is a press and a release two frames
    // later at the same point: {60, "collect"} becomes a "began" line at frame 60 and an "ended"
    // line at 62. Lines keep the order given, so list the taps by rising frame. The stream closes
    // on return, before a run reads the file.
    std::string Taps(const std::vector<std::pair<int, std::string>>& taps) {
        // The counter gives each script its own name, taps1.txt, then taps2.txt, so a later script
        // does not overwrite an earlier one.
        const fs::path file = tmp.path() / ("taps" + std::to_string(++files) + ".txt");
        std::ofstream out(file);
        for (const auto& [frame, name] : taps) {
            const Vec2 p = controls.at(name);
            EXPECT_GT(p.x, 0) << name;
            out << fmt::format("{} 0 began {} {}\n{} 0 ended {} {}\n", frame, p.x, p.y, frame + 2,
                               p.x, p.y);
        }
        return file.string();
    }
    // The default of 420 frames leaves 160 after the latest tap used here, at frame 260, for its
    // effect to be saved.
    RunResult Menu(const std::string& input, int frames = 420) {
        std::vector<std::string> args = {
            "--headless", "--data-dir", data.string(),         "--scene",
            "MainMenu",   "--frames",   std::to_string(frames)};
        if (!input.empty()) args.insert(args.end(), {"--input", input});
        return Run(args);
    }
    std::unique_ptr<KeyValueStore> Stored() {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        // A store held in memory would not show what the run wrote to disk, and the checks would
        // read only their defaults.
        EXPECT_FALSE(store->inMemory());
        return store;
    }

    fs::path data = tmp.path() / "data";
    std::map<std::string, Vec2> controls = MenuControls();
    int files = 0;
};

TEST_F(RewardsRun, APlayedLevelsAchievementIsClaimedOnceAcrossRuns) {
    RunResult played = Run({"--headless", "--data-dir", data.string(), "--autoplay", "Normal1"});
    ASSERT_EQ(played.status, 0) << played.err;
    int magnifiers = 0;
    {
        // The store is held in a block of its own so that it is closed before the next run opens
        // the same file.
        auto store = Stored();
        // Precondition for the claim: the autoplayed level must have reached the first
        // achievement's threshold, and the missing completed key shows that playing alone does not
        // claim it.
        ASSERT_GE(store->GetInt("AchievementProgress4", 0), MenuAchievements()[0].threshold);
        EXPECT_FALSE(store->HasKey("AchievementCompleted410"));
        // The default of -1 tells a key that was never written from a real count of 0.
        magnifiers = store->GetInt("Magnifier", -1);
        ASSERT_GE(magnifiers, 0);
    }
    // The daily pop-up has to go first, then the achievements open at frame 90. The 130 frames
    // before the row's tap give the rows time to slide in, and the last tap answers the reward
    // pop-up.
    const std::string claim =
        Taps({{60, "daily close"}, {90, "awards"}, {220, "row claim"}, {260, "reward claim"}});
    // Both passes replay the same script on the same data and expect the same total. With 3
    // magnifiers and an amount of 2, each pass must read 5; a second grant would make it 7.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        RunResult r = Menu(claim);
        ASSERT_EQ(r.status, 0) << r.err;
        auto store = Stored();
        EXPECT_EQ(store->GetInt("AchievementCompleted410", 0), 1);
        EXPECT_EQ(store->GetInt("Magnifier", -1), magnifiers + MenuAchievements()[0].amount)
            << "given once";
    }
}

TEST_F(RewardsRun, TheFirstLaunchsDailyRewardIsCollectedOnceAndKept) {
    // No earlier run has used this data directory, which makes this the first launch.
    RunResult r = Menu(Taps({{60, "daily claim"}, {120, "collect"}}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string start;
    {
        auto store = Stored();
        EXPECT_EQ(store->GetInt("OpenFirstTime", 0), 1);
        EXPECT_EQ(store->GetInt("TotalRewardsUnlocked", 0), 1);
        EXPECT_EQ(store->GetInt("DailyRewardsIndex=0", 0), 1);
        EXPECT_EQ(store->GetInt("TotalCoins", 0), MenuDailyRewards()[0].coins);
        // Kept as text so that the second run can be compared exactly: a timer that was started
        // again would store a different time.
        start = store->GetString(kDailyRewardTimerKey);
        EXPECT_TRUE(DateTime::Parse(start)) << start;
    }
    // The same taps again: no reward waits, so nothing is given and the day keeps counting.
    r = Menu(Taps({{60, "daily claim"}, {120, "collect"}}));
    ASSERT_EQ(r.status, 0) << r.err;
    auto store = Stored();
    EXPECT_EQ(store->GetInt("TotalCoins", 0), MenuDailyRewards()[0].coins);
    EXPECT_EQ(store->GetInt("TotalRewardsUnlocked", 0), 1);
    EXPECT_EQ(store->GetString(kDailyRewardTimerKey), start);
}

}  // namespace
}  // namespace peekaro
