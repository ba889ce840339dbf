#pragma once
// What the two limit components (LevelFailedByTimer, LevelFailedByOutOfMoves) share: the level
// they limit, the reset of its stored progress, the "fail" event and the alert shown when no
// rewarded video is ready.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class PeekaroLevel;

// The mode and level a limit counts for, read once when its level scene wakes: the scene may be
// unloaded together with the gameplay manager, and its reset must still know what to clear.
struct LimitedLevel {
    bool known = false;
    ModeType mode = ModeType::Normal;
    int levelNum = 0;
    // Every object of every area, coins included: the most collected flags the level can have
    // stored.
    int storedPositions = 0;
};

// The gameplay manager's mode and level, and the PeekaroLevel of `scene` (or the level's
// Instance); `known` is false without a gameplay manager.
LimitedLevel ReadLimitedLevel(const Scene& scene);

// Writes 0 to the collected flags of positions 0 … positions − 1, to the found count and to the
// area index of the level.
void ResetLimitedLevelProgress(const LimitedLevel& level, int positions);
// Whether anything of the level is stored: a collected flag, a found count or an area index.
bool HasStoredProgress(const LimitedLevel& level);
// The analytics event "peekaro" with mode_<mode>_level_<n> and "fail".
void SendLevelFailedEvent(const LimitedLevel& level);
// The interface's alert pop-up with "Video Not Available", unless it is showing already.
void ShowVideoNotAvailableAlert();

inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace peekaro
