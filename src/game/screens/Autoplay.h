#pragma once
// --autoplay LEVEL: plays one level scene by itself, from the stored state to the
// level-completed panel, as a player who finds everything would.
//
// A level with a limit must be completed inside it, and the summary says what was left of it.
// Where moves count, the driver taps each object once through the real input, after bringing it
// into view, as a player who knows where everything is (coins are left alone, as they cost a
// move); elsewhere the automatic collection driver collects the objects.
//
// PrepareAutoplay stores the choice as the level list does ("ModeType", the mode's current level
// index, "LevelName"), so the gameplay scene loads that level. The driver (in the persistent
// scene, so it outlives scene loads) starts the automatic collection once the level is set up,
// presses play on every new-area panel and stops at the level-completed panel with one summary
// line. Anything that keeps it from getting there within its frame cap is a failure with the
// reason.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/common/GameTypes.h"

namespace peekaro {

struct AutoplayLevel {
    ModeType mode = ModeType::Normal;
    int levelIndex = 0;  // 0-based
};

// "Normal1" -> Normal, 0. Empty for a name that is not a mode name followed by a level number
// of 1 or more.
std::optional<AutoplayLevel> ParseLevelSceneName(std::string_view name);

// Writes the stored choice of `level`, with the display name the level list gives it.
void PrepareAutoplay(const AutoplayLevel& level);

class AutoplayDriver : public Component {
  public:
    const char* TypeName() const override { return "AutoplayDriver"; }

    AutoplayLevel level;
    std::string levelName;
    // Pause between two collected objects (the driver's own default is 2 s).
    float delayBetweenCollection = 0.25f;
    // Frames the whole run may take before it is given up.
    int frameCap = 60 * 60 * 10;

    // What the run got to, counted from the level's objects once the completed panel is up.
    struct Outcome {
        int found = 0, total = 0;  // objects to find (coins aside)
        int coinsFound = 0, coinsTotal = 0;
        int areasUnlocked = 0, areas = 0;
        // What was left of a level's limit; -1 without one.
        int secondsLeft = -1;
        int movesLeft = -1, totalMoves = -1;
    };

    bool finished() const { return finished_; }
    const Outcome& outcome() const { return outcome_; }
    bool succeeded() const { return finished_ && failure_.empty(); }
    const std::string& summary() const { return summary_; }
    const std::string& failure() const { return failure_; }

    void Start() override;

  private:
    Routine Drive();
    Routine TapEveryObject();
    // Why the level's limit stopped play, or empty while it has not.
    std::string LimitRanOut() const;
    void Fail(std::string reason);
    bool finished_ = false;
    Outcome outcome_;
    std::string summary_;
    std::string failure_;
};

}  // namespace peekaro
