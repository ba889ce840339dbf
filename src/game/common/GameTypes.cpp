/*
 * Translates the shared enumerations to their stored names, and for game modes back again. Both
 * directions for modes read one table, so they cannot disagree; the other two enumerations use a
 * switch each. Values outside an enumeration give an empty view, and unknown names give no value.
 */
#include "game/common/GameTypes.h"

namespace peekaro {
namespace {

// Indexed by the numeric value of ModeType, so the order here must follow the enumeration.
constexpr std::array<std::string_view, kModeTypeCount> kModeNames = {"Normal",
                                                                     "FindCats",
                                                                     "FindBalloons",
                                                                     "FindFruits",
                                                                     "FindEmojis",
                                                                     "FindObjectsLimitedTime",
                                                                     "FindObjectsLimitedMoves",
                                                                     "Premium"};

}  // namespace

std::string_view ModeTypeName(ModeType mode) {
    // Compared as a number because a stored value may lie outside the enumeration and would index
    // past the table.
    auto i = static_cast<int>(mode);
    return (i >= 0 && i < kModeTypeCount) ? kModeNames[i] : std::string_view{};
}

std::string_view PowerUpTypeName(PowerUpType type) {
    switch (type) {
        case PowerUpType::Magnifier:
            return "Magnifier";
        case PowerUpType::Compass:
            return "Compass";
        case PowerUpType::HourGlass:
            return "HourGlass";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::string_view AchievementTypeName(AchievementType type) {
    switch (type) {
        case AchievementType::Cat:
            return "Cat";
        case AchievementType::Balloon:
            return "Balloon";
        case AchievementType::Emoji:
            return "Emoji";
        case AchievementType::Fruits:
            return "Fruits";
        case AchievementType::None:
            return "None";
        case AchievementType::Premium:
            return "Premium";
    }
    return {};
}

std::optional<ModeType> ModeTypeFromName(std::string_view name) {
    // The match is exact, including case: "premium" finds nothing.
    for (int i = 0; i < kModeTypeCount; ++i)
        if (kModeNames[i] == name) return static_cast<ModeType>(i);
    return std::nullopt;
}

}  // namespace peekaro
