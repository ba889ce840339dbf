#pragma once
// The validator's rule for the limits of the two limited modes: a FindObjectsLimitedTime level
// holds one LevelFailedByTimer, a FindObjectsLimitedMoves level one LevelFailedByOutOfMoves,
// started by the level's levelReadyEvents (Initialize), with a budget a player can beat
// (kSecondsPerObject, kTapsPerObject); a level of any other mode holds neither, since leaving a
// level with a limit resets its progress.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/common/GameTypes.h"

namespace peekaro {
class PeekaroLevel;
}

namespace peekaro::levels {

struct LimitProblem {
    const SceneObject* object = nullptr;  // null for the file as a whole
    std::string message;
};

// `mode` is the mode the file's name gives; without one only the mode-free parts are checked.
// A level that lacks its mode's limit altogether is left to the rule of required components.
std::vector<LimitProblem> CheckLimit(const Scene& scene, const PeekaroLevel& level,
                                     std::optional<ModeType> mode);

}  // namespace peekaro::levels
