// Scene files name the game's enumerations by member.

#include "engine/serialize/EnumRegistry.h"
#include "game/common/GameTypes.h"

namespace peekaro {

// RegisterGamePlay calls this after the serialize library is registered and before the components.
// Each string is spelled like its enumerator and is what scene files contain, so renaming one also
// means changing the files that use it.
void RegisterPlayEnums() {
    using serialize::RegisterEnum;
    RegisterEnum<AchievementType>("AchievementType", {{"Cat", AchievementType::Cat},
                                                      {"Balloon", AchievementType::Balloon},
                                                      {"Emoji", AchievementType::Emoji},
                                                      {"Fruits", AchievementType::Fruits},
                                                      {"None", AchievementType::None},
                                                      {"Premium", AchievementType::Premium}});
    // A new mode needs a pair here before a scene file can name it. The mode's name also forms
    // level scene names, such as FindCats12.
    RegisterEnum<ModeType>("ModeType",
                           {{"Normal", ModeType::Normal},
                            {"FindCats", ModeType::FindCats},
                            {"FindBalloons", ModeType::FindBalloons},
                            {"FindFruits", ModeType::FindFruits},
                            {"FindEmojis", ModeType::FindEmojis},
                            {"FindObjectsLimitedTime", ModeType::FindObjectsLimitedTime},
                            {"FindObjectsLimitedMoves", ModeType::FindObjectsLimitedMoves},
                            {"Premium", ModeType::Premium}});
    // PowerUpsManager's powerUpTypesList holds values of this type.
    RegisterEnum<PowerUpType>("PowerUpType", {{"Magnifier", PowerUpType::Magnifier},
                                              {"Compass", PowerUpType::Compass},
                                              {"HourGlass", PowerUpType::HourGlass}});
}

}  // namespace peekaro
