// Normal1's first-play lessons through the peekaro binary, headless, with a scripted finger: the
// process killed in the middle of a lesson keeps what was done, and the next start teaches the
// interrupted lesson again with the player's input free once it has been done.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "e2e/BinaryRunner.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/save/SaveSystem.h"

namespace peekaro {
namespace {

// After each lesson flight the camera stands on the lesson's object, in the middle of the
// 540 x 960 screen; the magnifier button is at the interface's lower right.
constexpr const char* kMiddle = "270 480";
constexpr const char* kMagnifierButton = "465 320";

class TutorialRun : public PeekaroBinary {
  protected:
    fs::path data = tmp.path() / "data";

    fs::path Script(const std::string& name, const std::string& lines) {
        const fs::path path = tmp.path() / name;
        std::ofstream(path) << lines;
        return path;
    }
    static std::string TapAt(int frame, const char* at) {
        return std::to_string(frame) + " 0 began " + at + "\n" + std::to_string(frame + 2) +
               " 0 ended " + at + "\n";
    }
};

TEST_F(TutorialRun, AProcessKilledMidLessonKeepsItsProgressAndTheNextStartTeachesItAgain) {
    // The two pigs of the tap-an-object lesson, each once its hand points at it.
    const fs::path clicks = Script("clicks.txt", TapAt(440, kMiddle) + TapAt(1115, kMiddle));
    pid_t pid = Spawn({"--headless", "--log-level", "info", "--data-dir", data.string(), "--scene",
                       "Peekaro", "--input", clicks.string()});
    ASSERT_NE(pid, 0);
    // Killed without warning once the magnifier lesson has begun and holds the input.
    bool inMagnifierLesson = false;
    for (int i = 0; i < 3000 && !inMagnifierLesson; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        inMagnifierLesson = ReadAll(errPath).find("FirstTutorial=>Completed") != std::string::npos;
    }
    kill(pid, SIGKILL);
    RunResult first = Wait(pid);
    ASSERT_TRUE(inMagnifierLesson) << first.err.substr(0, 4000);
    {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        EXPECT_EQ(store->GetInt("FirstTimeClickObjTutorialCompleted", 0), 1);
        EXPECT_EQ(store->GetInt("FirstTimeMagnifierPowerTutorialCompleted", 0), 0);
        // Both pigs (the first area's seventh and third objects) stay found.
        EXPECT_EQ(store->GetInt(SaveSystem::ItemCollectedKey(0, 0, 6), 0), 1);
        EXPECT_EQ(store->GetInt(SaveSystem::ItemCollectedKey(0, 0, 2), 0), 1);
        EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(0, 0), 0), 2);
    }

    // Started again: straight to the magnifier lesson. The press rings the first unfound object
    // (the goat) and flies to it, and the taps are the player's again to find it.
    const fs::path magnifier =
        Script("magnifier.txt", TapAt(100, kMagnifierButton) + TapAt(240, kMiddle));
    RunResult second =
        Run({"--headless", "--log-level", "info", "--data-dir", data.string(), "--scene", "Peekaro",
             "--input", magnifier.string(), "--frames", "420"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err.find("FirstTutorial=>Started"), std::string::npos)
        << "the tap-an-object lesson came again";
    EXPECT_NE(second.err.find("Tutorial => MagnifierBtnClicked"), std::string::npos)
        << second.err.substr(0, 4000);
    EXPECT_NE(second.err.find("hit2D Detected = Item 1.1"), std::string::npos)
        << "the tap after the press was not judged";
    EXPECT_NE(second.err.find("Magnifier Tutorial Completed"), std::string::npos);
    {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        EXPECT_EQ(store->GetInt("FirstTimeMagnifierPowerTutorialCompleted", 0), 1);
        EXPECT_EQ(store->GetInt(SaveSystem::ItemsCollectedInLevelKey(0, 0), 0), 3);
        EXPECT_EQ(store->GetInt("Magnifier", 0), 4);
    }

    // And once more: the magnifier lesson is not shown again; the compass lesson is next.
    RunResult third = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                           "--scene", "Peekaro", "--frames", "240"});
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err.find("FirstTutorial=>Started"), std::string::npos);
    EXPECT_NE(third.err.find("CompassTutorial()"), std::string::npos) << third.err.substr(0, 4000);
}

}  // namespace
}  // namespace peekaro
