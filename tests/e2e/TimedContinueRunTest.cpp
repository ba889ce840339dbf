// A timed level lost and continued for a rewarded video, through the peekaro binary headless
// with scripted touches: the player misses until the 120 s run out, presses "+1 Minute" on the
// time-out panel, watches the test video to its end and closes it, and plays on with a minute
// more, which runs out in its turn; a video closed early gives nothing and leaves the panel up.
// The runs are deterministic (fixed frame step, ad timings in game-loop real time), so the
// script's frames are where things happen and the log tells what happened.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "e2e/BinaryRunner.h"
#include "e2e/LevelView.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/common/GameTypes.h"

namespace peekaro {
namespace {

constexpr const char* kLevel = "FindObjectsLimitedTime1";
constexpr const char* kTimeUp = "LevelFailedByTimer: the time is up";
constexpr const char* kRewarded = "LevelFailedByTimer: video watched, 60 s more";
constexpr const char* kVideoShown = "ad shown: Rewarded video";
constexpr const char* kVideoClosed = "ad closed: Rewarded video";
constexpr const char* kClosedEarly = " before its end";

// Screen pixels of a 540 x 960 run, origin at the bottom left.
constexpr int kContinueButton[2] = {270, 380};  // "+1 Minute" on the time-out panel
constexpr int kAdClose[2] = {485, 900};         // a full-screen ad's close control

// The countdown starts with the level a few frames in, so its 120 s run out near frame 7206.
constexpr int kPressContinue = 7300;
// The video shows within two frames of the press and runs 5 s (the services file below); the
// reward follows its end by 0.2 s.
constexpr int kVideoFrames = 300;
constexpr int kVideoEnd = kPressContinue + 2 + kVideoFrames;
constexpr int kFreshMinute = 60 * 60;
constexpr const char* kServices =
    R"({"ads": {"mediation": {"formats": {"rewarded": {"length": 5}}}}})";

class TimedContinueRun : public PeekaroBinary {
  protected:
    void SetUp() override {
        props = LevelView(kLevel).VisibleProps();
        objects = VisibleTargets(kLevel);
        ASSERT_FALSE(props.empty()) << "no prop of " << kLevel << " in the starting view";
        ASSERT_GE(objects.size(), 3u) << "too few objects of " << kLevel << " in the starting view";
        std::ofstream(services) << kServices;
    }

    void Tap(int frame, float x, float y) {
        byFrame[frame] += fmt::format("{} 0 began {} {}\n", frame, x, y);
        byFrame[frame + 2] += fmt::format("{} 0 ended {} {}\n", frame + 2, x, y);
    }
    void Tap(int frame, const int* at) { Tap(frame, float(at[0]), float(at[1])); }
    // Misses on a prop every 20 s of the first countdown: nothing useful.
    static constexpr int kMisses = 6;
    void MissUntilTheTimeIsUp() {
        for (int i = 0; i < kMisses; ++i) Tap(240 + 1200 * i, props.front().x, props.front().y);
    }
    // One object a second from `first` on.
    void FindObjects(int first, size_t count) {
        for (size_t i = 0; i < count; ++i) Tap(first + 60 * int(i), objects[i].x, objects[i].y);
    }
    // The objects clear of the time-out panel's two buttons, first: a tap on one of them while
    // the panel is up lands on the dimmed panel and nowhere else.
    void PutObjectsClearOfThePanelButtonsFirst() {
        std::stable_partition(objects.begin(), objects.end(), [](const Target& t) {
            return !(t.x > 120 && t.x < 420 && t.y > 270 && t.y < 420);
        });
    }

    // Plays the script so far on a fresh data directory that holds only the chosen mode, for
    // `frames` frames, with a screenshot of the last one when `shot` is given.
    RunResult Play(int frames, const std::string& shot = "") {
        std::string s;
        for (const auto& [frame, lines] : byFrame) s += lines;
        const fs::path script = tmp.path() / "taps.txt";
        std::ofstream(script) << s;
        fs::remove_all(data);
        fs::create_directories(data);
        KeyValueStore::Open(StoreFileIn(data))
            ->SetInt("ModeType", static_cast<int>(ModeType::FindObjectsLimitedTime));
        std::vector<std::string> args{
            "--headless",          "--log-level", "info",          "--data-dir",
            data.string(),         "--scene",     "Peekaro",       "--services",
            services.string(),     "--input",     script.string(), "--frames",
            std::to_string(frames)};
        if (!shot.empty()) {
            args.push_back("--screenshot");
            args.push_back(ShotPath(shot).string());
        }
        return Run(args);
    }
    // PEEKARO_E2E_SHOTS names a folder that keeps the screenshots for a look.
    fs::path ShotPath(const std::string& name) const {
        const char* keep = std::getenv("PEEKARO_E2E_SHOTS");
        return (keep && *keep ? fs::path(keep) : tmp.path()) / (name + ".png");
    }

    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }
    static std::string LineAt(const std::string& log, size_t at) {
        const size_t end = log.find('\n', at);
        return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    // The objects found after `from` in the log.
    static size_t FoundAfter(const std::string& log, size_t from) {
        size_t found = 0;
        for (size_t at = log.find("hit2D Detected = ", from); at != std::string::npos;
             at = log.find("hit2D Detected = ", at + 1))
            found += log.compare(at, 22, "hit2D Detected = Prop\n") != 0;
        return found;
    }

    fs::path data = tmp.path() / "data";
    fs::path services = tmp.path() / "services.json";
    std::vector<Target> props, objects;
    std::map<int, std::string> byFrame;  // the script's lines go in frame order
};

TEST_F(TimedContinueRun, AVideoWatchedToItsEndGivesOneMinuteMoreOnce) {
    MissUntilTheTimeIsUp();
    Tap(kPressContinue, kContinueButton);
    // Pressed once the video has ended and the reward is in: the creative asks for it.
    const int closeAt = kVideoEnd + 40;
    Tap(closeAt, kAdClose);
    FindObjects(closeAt + 80, 3);
    // The fresh minute runs out as the first did, and a second video gives another.
    const int secondTimeUp = kVideoEnd + 12 + kFreshMinute;
    Tap(secondTimeUp + 90, kContinueButton);
    Tap(secondTimeUp + 90 + 2 + kVideoFrames + 40, kAdClose);

    // Just after the close: back in the level with a minute on the clock.
    RunResult r = Play(closeAt + 10, "continued-countdown");
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    const size_t timeUp = r.err.find(kTimeUp);
    ASSERT_NE(timeUp, std::string::npos) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kTimeUp), 1u);
    EXPECT_EQ(Count(r.err, "hit2D Detected = Prop"), size_t(kMisses));
    EXPECT_GT(timeUp, r.err.rfind("WrongClick"));
    EXPECT_EQ(FoundAfter(r.err, 0), 0u) << "a miss found something";
    const size_t shown = r.err.find(kVideoShown, timeUp);
    ASSERT_NE(shown, std::string::npos) << "+1 Minute showed no video\n" << Tail(r.err);
    const size_t rewarded = r.err.find(kRewarded, shown);
    ASSERT_NE(rewarded, std::string::npos) << Tail(r.err);
    const size_t closed = r.err.find(kVideoClosed, rewarded);
    ASSERT_NE(closed, std::string::npos) << Tail(r.err);
    EXPECT_FALSE(LineAt(r.err, closed).ends_with(kClosedEarly)) << LineAt(r.err, closed);
    EXPECT_EQ(Count(r.err, kVideoShown), 1u);
    EXPECT_EQ(Count(r.err, kRewarded), 1u);
    EXPECT_NE(r.err.find("MaxBannerShowing", closed), std::string::npos) << "no banner back";
    EXPECT_GT(fs::file_size(ShotPath("continued-countdown")), 1000u);

    // Playing on until half a second before the fresh minute is over: the objects tapped are
    // found, and the time is not up yet.
    r = Play(secondTimeUp - 30);
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kTimeUp), 1u) << "the minute after the video was short";
    EXPECT_EQ(Count(r.err, kRewarded), 1u);
    const size_t back = r.err.find(kVideoClosed);
    ASSERT_NE(back, std::string::npos);
    EXPECT_EQ(FoundAfter(r.err, back), 3u) << Tail(r.err);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(r.err.find("hit2D Detected = " + objects[i].name, back), std::string::npos)
            << objects[i].name;

    // To the end: the minute ran out (the second press found the panel up), and each video
    // gave its minute once.
    r = Play(secondTimeUp + 90 + 2 + kVideoFrames + 80, "second-continue");
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kTimeUp), 2u) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kVideoShown), 2u) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kRewarded), 2u) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kVideoClosed), 2u);
    EXPECT_EQ(Count(r.err, kClosedEarly), 0u);
    const size_t secondUp = r.err.find(kTimeUp, r.err.find(kVideoClosed));
    ASSERT_NE(secondUp, std::string::npos);
    const size_t secondShown = r.err.find(kVideoShown, secondUp);
    ASSERT_NE(secondShown, std::string::npos);
    EXPECT_NE(r.err.find(kRewarded, secondShown), std::string::npos);
}

TEST_F(TimedContinueRun, AVideoClosedEarlyGivesNothingAndThePanelStays) {
    MissUntilTheTimeIsUp();
    Tap(kPressContinue, kContinueButton);
    // A second and a half into the video.
    const int closeAt = kPressContinue + 90;
    Tap(closeAt, kAdClose);
    // Taps where objects are: the panel is in the way.
    PutObjectsClearOfThePanelButtonsFirst();
    FindObjects(closeAt + 60, 3);
    // Past where the video would have ended and rewarded.
    const int panelStill = kVideoEnd + 120;
    // "+1 Minute" again: a new video, watched to its end this time.
    const int again = panelStill + 60;
    Tap(again, kContinueButton);
    Tap(again + 2 + kVideoFrames + 40, kAdClose);

    RunResult r = Play(panelStill, "panel-after-early-close");
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kTimeUp), 1u) << Tail(r.err);
    const size_t closed = r.err.find(std::string(kVideoClosed));
    ASSERT_NE(closed, std::string::npos) << Tail(r.err);
    EXPECT_GT(closed, r.err.find(kVideoShown));
    EXPECT_TRUE(LineAt(r.err, closed).ends_with(kClosedEarly)) << LineAt(r.err, closed);
    EXPECT_EQ(Count(r.err, kRewarded), 0u) << "a video closed early gave the minute";
    EXPECT_EQ(FoundAfter(r.err, closed), 0u) << "a tap reached the level behind the panel";
    EXPECT_GT(fs::file_size(ShotPath("panel-after-early-close")), 1000u);

    // The panel still answers: the second video, watched through, gives one minute, not two
    // (the first show's reward is not run with it).
    r = Play(again + 2 + kVideoFrames + 80, "continue-after-early-close");
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kVideoShown), 2u) << Tail(r.err);
    EXPECT_EQ(Count(r.err, kClosedEarly), 1u);
    EXPECT_EQ(Count(r.err, kRewarded), 1u) << Tail(r.err);
    EXPECT_GT(r.err.find(kRewarded), r.err.rfind(kVideoShown));
    EXPECT_EQ(Count(r.err, kTimeUp), 1u);
}

}  // namespace
}  // namespace peekaro
