// The game played through the peekaro binary, headless: a level collected automatically to its
// completion, and half a level tapped by a scripted finger, the process killed, and the level
// resumed with its finds kept.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "e2e/BinaryRunner.h"
#include "e2e/LevelView.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/common/GameTypes.h"
#include "game/save/SaveSystem.h"
#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro {
namespace {

using nlohmann::json;

const fs::path kLevels = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";

// The stored flags of Normal1's first-play lessons, in the order the lessons run.
constexpr const char* kLessonFlags[] = {
    "FirstTimeClickObjTutorialCompleted", "FirstTimeMagnifierPowerTutorialCompleted",
    "FirstTimeCompassPowerTutorialCompleted", "FindItemsFromListTutorialCompleted"};

class GameplayRun : public PeekaroBinary {
  protected:
    fs::path data = tmp.path() / "data";
};

TEST_F(GameplayRun, AutoplayCompletesNormal1AndStoresTheProgress) {
    RunResult r = Run({"--headless", "--data-dir", data.string(), "--autoplay", "Normal1"});
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    // The headless demo of run.sh: its terminal shows no information lines.
    EXPECT_EQ(r.err.find("] [info] "), std::string::npos) << r.err.substr(0, 3000);
    std::smatch m;
    const std::regex summary(
        R"(autoplay Normal1: found (\d+)/(\d+) objects, areas unlocked (\d+)/(\d+), coins found (\d+)/(\d+), not added to your coins \(only a tap adds them, (\d+) each; coin balance (-?\d+), ([+-]\d+) this run\), stored Normal current level index (\d+), levels unlocked (\d+)\n)");
    ASSERT_TRUE(std::regex_match(r.out, m, summary)) << r.out;
    EXPECT_EQ(m[1], m[2]);
    EXPECT_GE(std::stoi(m[2]), 20);
    EXPECT_EQ(m[3], m[4]);
    EXPECT_EQ(m[5], m[6]);
    EXPECT_GT(std::stoi(m[6]), 0);
    // The coins the driver swept up are not in the balance, and the line says so.
    EXPECT_EQ(m[7], "100");
    EXPECT_EQ(m[8], "0");
    EXPECT_EQ(m[9], "+0");
    EXPECT_EQ(m[10], "1");
    EXPECT_EQ(m[11], "2");

    auto store = KeyValueStore::Open(StoreFileIn(data));
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->GetInt("ModeType", -1), 0);
    EXPECT_EQ(store->GetInt(SaveSystem::CurrentLevelIndexKey(ModeType::Normal), -1), 1);
    EXPECT_EQ(store->GetInt(SaveSystem::TotalLevelsUnlockedKey(ModeType::Normal), -1), 2);
    // The name the level file gives.
    EXPECT_EQ(store->GetString("LevelName"), "Rural Island");
    // Completion resets the level's progress, so a replay starts afresh.
    EXPECT_EQ(store->GetInt(SaveSystem::SearchAreaIndexKey(ModeType::Normal, 0), 0), 0);
    EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(0, 0), 0), 0);
    for (int i = 0; i < std::stoi(m[2]); ++i)
        EXPECT_EQ(store->GetInt(SaveSystem::ItemCollectedKey(0, 0, i), 0), 0) << i;
    // It played Normal1's first-play lessons on the way, as a new player does.
    for (const char* lesson : kLessonFlags) EXPECT_EQ(store->GetInt(lesson, 0), 1) << lesson;
}

TEST_F(GameplayRun, AutoplayOfAnUnknownLevelExitsTwo) {
    RunResult r = Run({"--headless", "--data-dir", data.string(), "--autoplay", "Normal99"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--autoplay \"Normal99\": no such level scene"), std::string::npos)
        << r.err;
}

TEST_F(GameplayRun, AutoplayCutShortExitsOneWithTheReason) {
    RunResult r =
        Run({"--headless", "--data-dir", data.string(), "--autoplay", "Normal1", "--frames", "90"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("before the level was completed"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A level asked for by name plays in the gameplay scene, with its interface, as the level list
// would start it.
TEST_F(GameplayRun, SceneOfALevelStartsItInTheGameplayScene) {
    RunResult r = Run({"--headless", "--data-dir", data.string(), "--scene", "FindCats2",
                       "--frames", "30", "--log-level", "info"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("current mode type FindCats current level number 1"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("items collected in current area : 0 ,"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    auto store = KeyValueStore::Open(StoreFileIn(data));
    EXPECT_EQ(store->GetInt("ModeType", -1), static_cast<int>(ModeType::FindCats));
    EXPECT_EQ(store->GetInt(SaveSystem::CurrentLevelIndexKey(ModeType::FindCats), -1), 1);
}

TEST_F(GameplayRun, HalfALevelSurvivesAKilledProcess) {
    std::vector<Target> targets = VisibleTargets("Normal1");
    // Fewer than three quarters of the area's ten objects, so it stays the current area.
    const size_t half = 5;
    ASSERT_GE(targets.size(), half) << "too few objects of Normal1 in the starting view";
    targets.resize(half);
    // One more tap, on the first object's spot after it is gone: it is judged frames after the
    // last find, so by the time its line is logged every find before it has been stored.
    std::vector<Target> taps = targets;
    taps.push_back(targets.front());
    const fs::path script = tmp.path() / "taps.txt";
    std::ofstream(script) << TapScript(taps, 240);
    {
        // A player past Normal1's first-play lessons, which would hold these taps.
        fs::create_directories(data);
        auto store = KeyValueStore::Open(StoreFileIn(data));
        for (const char* lesson : kLessonFlags) store->SetInt(lesson, 1);
    }

    pid_t pid = Spawn({"--headless", "--data-dir", data.string(), "--scene", "Peekaro", "--input",
                       script.string(), "--log-level", "info"});
    ASSERT_NE(pid, 0);
    // Killed without warning once every tap has been judged (each find is stored as it is hit).
    bool judged = false;
    for (int i = 0; i < 3000 && !judged; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        judged = Count(ReadAll(errPath), "hit2D Detected") >= taps.size();
    }
    kill(pid, SIGKILL);
    RunResult first = Wait(pid);
    ASSERT_TRUE(judged) << first.err.substr(first.err.size() > 3000 ? first.err.size() - 3000 : 0);
    for (const Target& t : targets)
        EXPECT_NE(first.err.find("hit2D Detected = " + t.name), std::string::npos)
            << t.name << " was not hit at " << t.x << "," << t.y;

    {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        for (const Target& t : targets)
            EXPECT_EQ(store->GetInt(SaveSystem::ItemCollectedKey(0, 0, t.index), 0), 1) << t.name;
        EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(0, 0), 0),
                  static_cast<int>(half));
    }

    // Started again: the finds are restored, and the same taps find nothing there any more.
    RunResult second = Run({"--headless", "--data-dir", data.string(), "--scene", "Peekaro",
                            "--input", script.string(), "--frames", "620", "--log-level", "info"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find(fmt::format("items collected in current area : {} , items to "
                                          "collect to unlock next area : {}",
                                          half, ObjectsToFindInFirstArea("Normal1"))),
              std::string::npos)
        << second.err.substr(0, 4000);
    for (const Target& t : targets)
        EXPECT_EQ(second.err.find("hit2D Detected = " + t.name), std::string::npos)
            << t.name << " was found again after the restart";
    auto store = KeyValueStore::Open(StoreFileIn(data));
    EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(0, 0), 0), static_cast<int>(half));
}

}  // namespace
}  // namespace peekaro
