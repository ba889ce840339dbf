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
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/common/GameTypes.h"
#include "game/save/SaveSystem.h"
#include "game/screens/GameplayScene.h"

namespace peekaro {
namespace {

using nlohmann::json;

const fs::path kLevels = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";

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
        R"(autoplay Normal1: found (\d+)/(\d+) objects, areas unlocked (\d+)/(\d+), coins (\d+)/(\d+) \(stored coins (-?\d+), ([+-]\d+) this run\), stored Normal current level index (\d+), levels unlocked (\d+)\n)");
    ASSERT_TRUE(std::regex_match(r.out, m, summary)) << r.out;
    EXPECT_EQ(m[1], m[2]);
    EXPECT_GE(std::stoi(m[2]), 20);
    EXPECT_EQ(m[3], m[4]);
    EXPECT_EQ(m[5], m[6]);
    EXPECT_EQ(m[9], "1");
    EXPECT_EQ(m[10], "2");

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

struct Target {
    std::string name;
    int index;   // in the level's object list, which is the stored flag's index
    float x, y;  // screen pixels
};

// The first area's objects (coins aside) where the settled starting view shows them clear of
// the interface: the camera flies to the first area's unlock effect at the widest zoom and is
// clamped into the area's rectangle.
std::vector<Target> VisibleTargets(const std::string& level) {
    std::ifstream in(kLevels / (level + ".json"));
    json doc = json::parse(in);
    std::map<std::string, json> byId;
    for (const json& o : doc["objects"]) byId[o["id"].get<std::string>()] = o;
    auto worldOf = [&](const std::string& id) {
        float x = 0, y = 0;
        for (std::string at = id; !at.empty();) {
            const json& o = byId.at(at);
            if (o.contains("transform") && o["transform"].contains("position")) {
                x += o["transform"]["position"][0].get<float>();
                y += o["transform"]["position"][1].get<float>();
            }
            at = o.contains("parent") ? o["parent"].get<std::string>() : "";
        }
        return std::pair{x, y};
    };
    json area;
    for (const json& o : doc["objects"])
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == "PeekaroLevel") area = c["searchAreaList"][0];
    const json& b = area["searchAreaBoundary"];
    const float zoom = kMaxZoomByUnlockedAreas.front();
    const float halfWidth = zoom * 540.0f / 960.0f;
    const json& effect = byId.at(area["unlockAreaAnimator"]["ref"].get<std::string>());
    float camX = effect["transform"]["position"][0].get<float>();
    float camY = effect["transform"]["position"][1].get<float>();
    camX = std::clamp(camX, b["cameraLimitMinXOffset"].get<float>() + halfWidth,
                      b["cameraLimitMaxXOffset"].get<float>() - halfWidth);
    camY = std::clamp(camY, b["cameraLimitMinYOffset"].get<float>() + zoom,
                      b["cameraLimitMaxYOffset"].get<float>() - zoom);
    const float ppu = 960.0f / (2 * zoom);

    std::vector<Target> targets;
    int index = 0;
    for (const json& ref : area["detectableObjectsList"]) {
        const std::string id = ref["ref"];
        const json& o = byId.at(id);
        const int i = index++;
        if (o.value("tag", "") == "Coin") continue;
        auto [wx, wy] = worldOf(id);
        const float sx = 270 + (wx - camX) * ppu, sy = 480 + (wy - camY) * ppu;
        // Clear of the top and bottom bars and of the power-up buttons on the right.
        if (sx < 30 || sx > 400 || sy < 230 || sy > 820) continue;
        targets.push_back({o["name"], i, sx, sy});
    }
    return targets;
}

// The first area's objects to find, coins aside.
int ObjectsToFindInFirstArea(const std::string& level) {
    std::ifstream in(kLevels / (level + ".json"));
    json doc = json::parse(in);
    std::map<std::string, json> byId;
    for (const json& o : doc["objects"]) byId[o["id"].get<std::string>()] = o;
    int count = 0;
    for (const json& o : doc["objects"])
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == "PeekaroLevel")
                for (const json& ref : c["searchAreaList"][0]["detectableObjectsList"])
                    count += byId.at(ref["ref"].get<std::string>()).value("tag", "") != "Coin";
    return count;
}

std::string TapScript(const std::vector<Target>& targets, int firstFrame) {
    std::string script;
    int frame = firstFrame;
    for (const Target& t : targets) {
        script += fmt::format("{} 0 began {} {}\n{} 0 ended {} {}\n", frame, t.x, t.y, frame + 2,
                              t.x, t.y);
        frame += 60;
    }
    return script;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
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
