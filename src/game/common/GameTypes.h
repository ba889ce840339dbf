#pragma once
// The game's shared enumerations. Member names are part of scene names and stored keys, so they
// are spelled exactly as stored.

#include <array>
#include <optional>
#include <string_view>

namespace peekaro {

enum class ModeType {
    Normal = 0,
    FindCats = 1,
    FindBalloons = 2,
    FindFruits = 3,
    FindEmojis = 4,
    FindObjectsLimitedTime = 5,
    FindObjectsLimitedMoves = 6,
    Premium = 7,
};
inline constexpr int kModeTypeCount = 8;

enum class PowerUpType { Magnifier = 0, Compass = 1, HourGlass = 2 };
inline constexpr int kPowerUpTypeCount = 3;

enum class AchievementType { Cat = 0, Balloon = 1, Emoji = 2, Fruits = 3, None = 4, Premium = 5 };

enum class MainMenuPanelType {
    Store = 0,
    Achievement = 1,
    LevelSelection = 2,
    ChallengeMode = 3,
    DailyRewards = 4,
    None = 5,
};

// The member's name, or "" for a value outside the enumeration (a corrupt stored number).
std::string_view ModeTypeName(ModeType mode);
std::string_view PowerUpTypeName(PowerUpType type);
std::string_view AchievementTypeName(AchievementType type);
std::optional<ModeType> ModeTypeFromName(std::string_view name);

}  // namespace peekaro
