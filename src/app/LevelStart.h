#pragma once
// --scene LEVEL: a level scene plays only inside the gameplay scene "Peekaro", whose manager
// loads the level chosen in the stored state. Loaded alone it has no interface, no camera and no
// manager, so the runner starts the gameplay scene with the level chosen (as --autoplay does)
// and watches, frame by frame, that the level arrives. A level that does not arrive ends the run
// with the reason, so a run that cannot show what was asked never exits 0.

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace peekaro {

class SceneManager;
namespace log {
class Capture;
}

class LevelStartWatch {
  public:
    // A level builds within a few frames of the gameplay scene; this many frames without it
    // means it never will (its file failed to load, or the manager gave up on it).
    static constexpr int kFramesToArrive = 300;

    LevelStartWatch(SceneManager& scenes, std::string levelName);
    ~LevelStartWatch();
    LevelStartWatch(const LevelStartWatch&) = delete;
    LevelStartWatch& operator=(const LevelStartWatch&) = delete;

    // After each frame; false once the run should stop because the level will not arrive.
    bool AfterFrame(int framesRun);
    // After the last frame: the reason the level did not show, or empty when it did.
    std::string Finish(int framesRun);
    bool arrived() const { return arrived_; }

  private:
    void Fail(std::string reason);

    SceneManager& scenes_;
    std::string levelName_;
    ListenerId listener_ = 0;
    bool arrived_ = false;
    std::string failure_;
    // The engine's log lines until the level arrives: a failed load says why there.
    std::unique_ptr<log::Capture> capture_;
};

}  // namespace peekaro
