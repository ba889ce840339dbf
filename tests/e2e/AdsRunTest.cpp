// Ads through the peekaro binary, headless, with scripted touches: the test tools collect
// Normal1, a touch presses Play on the new-area panel, the interstitial shown at the level's
// completion is closed by a touch on its close control; with --offline no ad is requested and
// the level completes all the same.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "e2e/BinaryRunner.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/common/GameTypes.h"
#include "game/save/SaveSystem.h"

namespace peekaro {
namespace {

class AdsRun : public PeekaroBinary {
  protected:
    fs::path data = tmp.path() / "data";

    // Screen pixels of a 540 x 960 run, origin at the bottom left.
    static constexpr int kAutoCollect[2] = {90, 802};  // the test tools' button
    static constexpr int kNewAreaPlay[2] = {270, 387};
    static constexpr int kAdClose[2] = {485, 900};  // a full-screen ad's close control

    fs::path Script() {
        std::map<int, std::string> byFrame;  // the script's lines go in frame order
        auto tap = [&byFrame](int frame, const int* at) {
            byFrame[frame] += fmt::format("{} 0 began {} {}\n", frame, at[0], at[1]);
            byFrame[frame + 2] += fmt::format("{} 0 ended {} {}\n", frame + 2, at[0], at[1]);
        };
        tap(200, kAutoCollect);
        // Until the level is done: Play whenever the new-area panel may be up, and the ad's close
        // control whenever an ad may be up (elsewhere these touches land on the scene or the
        // banner and change nothing the test looks at).
        for (int f = 400; f < 1500; f += 60) tap(f, kNewAreaPlay);
        for (int f = 430; f < 5000; f += 60) tap(f, kAdClose);
        std::string s;
        for (const auto& [frame, lines] : byFrame) s += lines;
        const fs::path path = tmp.path() / "taps.txt";
        std::ofstream(path) << s;
        return path;
    }
    RunResult Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless",  "--log-level",     "info",     "--data-dir",
                                      data.string(), "--scene",         "Peekaro",  "--test-tools",
                                      "--input",     Script().string(), "--frames", "5200"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
    static int StoredLevelIndex(const fs::path& data) {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        return store->GetInt(SaveSystem::CurrentLevelIndexKey(ModeType::Normal), -1);
    }
};

TEST_F(AdsRun, TheInterstitialAtLevelCompletionIsShownAndClosedByATouch) {
    RunResult r = Play();
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    const size_t completed =
        r.err.rfind("totalItemsCollected 20, totalDetectableObjectInThisLevel 20");
    ASSERT_NE(completed, std::string::npos) << "the level was not completed";
    const size_t shown = r.err.find("ad shown: Interstitial peekaro-max-interstitial");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_GT(shown, r.err.find("totalItemsCollected 20, totalDetectableObjectInThisLevel 20"));
    const size_t closed = r.err.find("ad closed: Interstitial", shown);
    EXPECT_NE(closed, std::string::npos);
    // The banner comes back once the ad is closed.
    EXPECT_NE(r.err.find("MaxBannerShowing", closed), std::string::npos);
    EXPECT_EQ(StoredLevelIndex(data), 1);
}

TEST_F(AdsRun, OfflineNoAdIsRequestedAndTheLevelStillCompletes) {
    RunResult r = Play({"--offline"});
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_NE(r.err.find("totalItemsCollected 20, totalDetectableObjectInThisLevel 20"),
              std::string::npos);
    for (const char* line :
         {"ad shown", "MaxSDK int", "LoadMaxBanner", "MaxSDK intercall", "LoadMaxVideo"})
        EXPECT_EQ(r.err.find(line), std::string::npos) << line;
    EXPECT_EQ(StoredLevelIndex(data), 1);
}

TEST_F(AdsRun, AServicesFileScriptsTheNetworks) {
    const fs::path services = tmp.path() / "services.json";
    std::ofstream(services)
        << R"({"ads": {"mediation": {"formats": {"interstitial": {"fill": 0}}}}})";
    RunResult r = Play({"--services", services.string()});
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_NE(r.err.find("ad services: settings from"), std::string::npos);
    EXPECT_EQ(r.err.find("ad shown: Interstitial"), std::string::npos);
    // Asked for, never filled; the level completes without it.
    EXPECT_NE(r.err.find("MaxSDK intercall"), std::string::npos);
    EXPECT_EQ(StoredLevelIndex(data), 1);
}

}  // namespace
}  // namespace peekaro
