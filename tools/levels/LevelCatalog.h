#pragma once
// The levels the game ships: for each its scene name, the place name the level list shows,
// the settings of its areas, what it hides and how hard it is.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/GameTypes.h"

namespace peekaro::levels {

struct LevelPlan {
    std::string name;         // scene name, e.g. Normal1
    std::string displayName;  // "LevelName", e.g. Rural Island
    std::string face;         // the level button's picture (an emoji key)
    uint32_t seed = 1;
    std::vector<std::string> areaSettings;  // 2 to 4
    // Empty: each area hides its setting's own objects; else a category (cats, balloons, ...).
    std::string category;
    std::string achievement = "None";  // AchievementType of the findable objects (the mode's)
    int difficulty = 1;                // 1 (gentlest) to 12
    ModeType mode = ModeType::Normal;
    // Objects to find in each area; 0 takes the difficulty's shape.
    int objectsPerArea = 0;
    // The budget of a limited mode: seconds for FindObjectsLimitedTime, taps for
    // FindObjectsLimitedMoves; 0 for the other modes.
    int limit = 0;
    bool tutorial = false;  // carries the first-play tutorial
};

// The budgets of the limited modes, the limit components' own defaults.
inline constexpr int kTimeLimitSeconds = 120;
inline constexpr int kMoveLimit = 60;
// What a player needs at the least, which the validator holds every limited level to: five
// seconds an object (looking, the flights, the new-area panel), and a spare tap for each object
// beside the one that finds it.
inline constexpr int kSecondsPerObject = 5;
inline constexpr int kTapsPerObject = 2;

// The achievement category the objects of a mode's levels count towards; empty for the limited
// modes, whose objects may be of any category (their levels use None).
std::optional<AchievementType> ModeAchievementCategory(ModeType mode);

// How a difficulty turns into numbers.
struct LevelShape {
    int objectsPerArea;
    int kindsPerArea;
    int coinsPerArea;
    int bigPropsPerArea;
    int frontsPerArea;
    float minObjectSize, maxObjectSize;  // world units
    float maxRotation;                   // degrees either way
    float maxFrontCover;                 // share of an object the things in front may hide
};
LevelShape ShapeFor(int difficulty);

std::vector<LevelPlan> ShippedLevels();
std::optional<LevelPlan> ShippedLevel(const std::string& name);

}  // namespace peekaro::levels
