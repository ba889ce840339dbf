// The limited modes played through the peekaro binary, headless: each completed inside its limit
// by --autoplay, each lost by a scripted player who taps the wrong things, and a timed level
// killed half-way that starts from the beginning when the game is started again.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "e2e/BinaryRunner.h"
#include "e2e/LevelView.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/common/GameTypes.h"
#include "game/save/SaveSystem.h"
#include "game/screens/Autoplay.h"

namespace peekaro {
namespace {

class LimitedLevelRun : public PeekaroBinary {
  protected:
    // The choice the challenge panel stores: the mode, which plays its current level (the first).
    void ChooseMode(ModeType mode) {
        fs::create_directories(data);
        auto store = KeyValueStore::Open(StoreFileIn(data));
        store->SetInt("ModeType", static_cast<int>(mode));
    }
    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }
    fs::path data = tmp.path() / "data";
};

TEST_F(LimitedLevelRun, AutoplayCompletesEachModeInsideItsLimit) {
    struct Case {
        const char* level;
        const char* left;  // how the summary line ends
    };
    for (const Case& c : {Case{"FindObjectsLimitedTime1", R"(, time left 01:\d\d\n)"},
                          Case{"FindObjectsLimitedMoves1", R"(, moves left 40/60\n)"}}) {
        fs::remove_all(data);
        RunResult r = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                           "--autoplay", c.level});
        ASSERT_EQ(r.status, 0) << c.level << "\n" << Tail(r.err);
        const std::regex summary(std::string("autoplay ") + c.level +
                                 R"(: found (\d+)/\1 objects, areas unlocked 2/2, .*)" + c.left);
        EXPECT_TRUE(std::regex_match(r.out, summary)) << r.out;
        auto store = KeyValueStore::Open(StoreFileIn(data));
        EXPECT_EQ(
            store->GetInt(SaveSystem::CurrentLevelIndexKey(ParseLevelSceneName(c.level)->mode), -1),
            1)
            << c.level;
    }
}

TEST_F(LimitedLevelRun, TappingTheWrongThingsUntilTheLimitRunsOutShowsTheFailurePanel) {
    struct Case {
        ModeType mode;
        int taps, every, frames;
        const char* failed;
    };
    for (const Case& c : {Case{ModeType::FindObjectsLimitedMoves, 60, 12, 1000,
                               "LevelFailedByOutOfMoves: out of moves"},
                          Case{ModeType::FindObjectsLimitedTime, 20, 300, 7500,
                               "LevelFailedByTimer: the time is up"}}) {
        const std::string level = std::string(ModeTypeName(c.mode)) + "1";
        fs::remove_all(data);
        ChooseMode(c.mode);
        const std::vector<Target> props = LevelView(level).VisibleProps();
        ASSERT_FALSE(props.empty()) << "no prop of " << level << " in the starting view";
        const fs::path script = tmp.path() / "taps.txt";
        std::ofstream(script) << TapScript(std::vector<Target>(c.taps, props.front()), 240,
                                           c.every);
        const fs::path shot = tmp.path() / (level + ".png");
        RunResult r = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                           "--scene", "Peekaro", "--input", script.string(), "--frames",
                           std::to_string(c.frames), "--screenshot", shot.string()});
        ASSERT_EQ(r.status, 0) << Tail(r.err);
        // Every tap was a miss on the prop, and the limit ran out after the last of them.
        EXPECT_EQ(Count(r.err, "hit2D Detected = Prop"), size_t(c.taps)) << Tail(r.err);
        EXPECT_EQ(Count(r.err, "WrongClick"), size_t(c.taps));
        EXPECT_EQ(Count(r.err, c.failed), 1u) << Tail(r.err);
        EXPECT_GT(r.err.find(c.failed), r.err.rfind("WrongClick"));
        EXPECT_GT(fs::file_size(shot), 1000u);
    }
}

TEST_F(LimitedLevelRun, ATimedLevelKilledHalfWayStartsFromTheBeginning) {
    const std::string level = "FindObjectsLimitedTime1";
    std::vector<Target> targets = VisibleTargets(level);
    // Fewer than three quarters of the first area, so it stays the current area.
    const size_t some = 4;
    ASSERT_GE(targets.size(), some) << "too few objects of " << level << " in the starting view";
    targets.resize(some);
    // One more tap, on the first object's spot once it is gone: it is judged after every find
    // before it was stored.
    std::vector<Target> taps = targets;
    taps.push_back(targets.front());
    const fs::path script = tmp.path() / "taps.txt";
    std::ofstream(script) << TapScript(taps, 240);
    ChooseMode(ModeType::FindObjectsLimitedTime);

    pid_t pid = Spawn({"--headless", "--log-level", "info", "--data-dir", data.string(), "--scene",
                       "Peekaro", "--input", script.string()});
    ASSERT_NE(pid, 0);
    bool judged = false;
    for (int i = 0; i < 3000 && !judged; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        judged = Count(ReadAll(errPath), "hit2D Detected") >= taps.size();
    }
    kill(pid, SIGKILL);
    RunResult first = Wait(pid);
    ASSERT_TRUE(judged) << Tail(first.err);
    {
        // Killed: nothing was disabled, so the finds are still stored.
        auto store = KeyValueStore::Open(StoreFileIn(data));
        for (const Target& t : targets)
            EXPECT_EQ(store->GetInt(SaveSystem::ItemCollectedKey(5, 0, t.index), 0), 1) << t.name;
        EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(5, 0), 0), int(some));
    }

    // Started again: nothing is restored, and the same taps find the same objects again.
    RunResult second = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                            "--scene", "Peekaro", "--input", script.string(), "--frames", "620"});
    ASSERT_EQ(second.status, 0) << Tail(second.err);
    EXPECT_NE(second.err.find(level + " was left unfinished; it starts from the beginning"),
              std::string::npos)
        << Tail(second.err);
    EXPECT_NE(second.err.find(fmt::format("items collected in current area : 0 , items to "
                                          "collect to unlock next area : {}",
                                          ObjectsToFindInFirstArea(level))),
              std::string::npos);
    for (const Target& t : targets)
        EXPECT_NE(second.err.find("hit2D Detected = " + t.name), std::string::npos)
            << t.name << " was not found again after the restart";
}

}  // namespace
}  // namespace peekaro
