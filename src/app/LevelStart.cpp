/*
 * Waits for a named level by listening to scene loads, and turns a level that does not come into a
 * one-line reason. The listener settles the outcome as arrived or failed, AfterFrame adds the
 * frame limit, and Finish covers a run that ended while still undecided. Once settled, the outcome
 * does not change.
 */
#include "app/LevelStart.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace peekaro {

LevelStartWatch::LevelStartWatch(SceneManager& scenes, std::string levelName)
    : scenes_(scenes),
      levelName_(std::move(levelName)),
      capture_(std::make_unique<log::Capture>()) {
    listener_ = scenes_.sceneLoaded.AddListener([this](Scene* scene) {
        if (arrived_ || !failure_.empty()) return;
        if (scene->name() == levelName_) {
            arrived_ = true;
            capture_.reset();
        } else if (scene->name() == "MainMenu") {
            Fail("the game went back to the main menu before the level loaded");
        }
    });
}

LevelStartWatch::~LevelStartWatch() {
    scenes_.sceneLoaded.RemoveListener(listener_);
}

void LevelStartWatch::Fail(std::string reason) {
    // The last error the engine logged meanwhile is the likeliest cause (a malformed file).
    if (capture_) {
        const auto lines = capture_->Lines();
        // Searched from the newest line back, so with several errors logged the latest is quoted.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->level != LogLevel::Error) continue;
            reason += ": " + it->text;
            break;
        }
        capture_.reset();
    }
    failure_ = std::move(reason);
}

bool LevelStartWatch::AfterFrame(int framesRun) {
    if (!failure_.empty()) return false;
    // Tested before the limit, so a level that arrives during frame 300 still counts.
    if (arrived_) return true;
    if (framesRun >= kFramesToArrive) {
        Fail(fmt::format("the level did not load within {} frames", kFramesToArrive));
        return false;
    }
    return true;
}

std::string LevelStartWatch::Finish(int framesRun) {
    if (!arrived_ && failure_.empty())
        Fail(fmt::format("the run ended after {} frames, before the level loaded", framesRun));
    return failure_;
}

}  // namespace peekaro
