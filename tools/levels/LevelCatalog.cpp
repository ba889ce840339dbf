/*
 * Builds the list of level plans from literal tables and turns a difficulty into the counts, sizes
 * and angles of a level. ShippedLevels hands one table for each mode to Add, which derives name,
 * seed, difficulty and limit from the mode and the row's position and appends the plans to one
 * vector. ShippedLevel searches that same list by name. A plan carries just its difficulty, and
 * ShapeFor gives the numbers for it. Because names and seeds follow from row positions, inserting
 * or moving a row renames and reseeds the levels after it.
 */
#include "LevelCatalog.h"

#include <algorithm>

namespace peekaro::levels {

namespace {

// A seed of its own for every level name, so adding a level changes no other.
uint32_t SeedOf(const std::string& name) {
    // This is 32-bit FNV-1a: xor in a byte, then multiply. Unsigned arithmetic wraps modulo 2^32,
    // so the same name gives the same seed on every run, and reading bytes as unsigned char keeps
    // those above 127 from being sign-extended.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// One row of a mode's table; the rest of a plan comes from the row's position and Add's arguments.
struct Entry {
    const char* displayName;
    const char* face;
    std::vector<std::string> settings;
};

// Numbering starts at 1 in each call, so a mode needs all its rows in one call; a second call
// would repeat names, and ShippedLevel would find just the earlier plan.
void Add(std::vector<LevelPlan>& plans, ModeType mode, const std::vector<Entry>& entries,
         const std::string& category, int firstDifficulty, int difficultyStep,
         const std::vector<int>& objectsPerArea = {}) {
    // The limited modes have no category, and value_or gives them the same achievement text as
    // Normal levels.
    const std::string achievement(
        AchievementTypeName(ModeAchievementCategory(mode).value_or(AchievementType::None)));
    for (size_t i = 0; i < entries.size(); ++i) {
        LevelPlan plan;
        plan.name = std::string(ModeTypeName(mode)) + std::to_string(i + 1);
        plan.displayName = entries[i].displayName;
        plan.face = entries[i].face;
        plan.seed = SeedOf(plan.name);
        plan.areaSettings = entries[i].settings;
        plan.category = category;
        plan.achievement = achievement;
        // With a start of 1 and a step of 2 the sixth row gets 1 + 5 * 2 = 11. The cap is the top
        // of ShapeFor's range; the twelfth Normal row reaches it exactly, so a thirteenth would be
        // no harder.
        plan.difficulty = std::min(12, firstDifficulty + int(i) * difficultyStep);
        plan.mode = mode;
        // Counts pair with rows by index; a row beyond the end of the list keeps 0.
        if (i < objectsPerArea.size()) plan.objectsPerArea = objectsPerArea[i];
        if (mode == ModeType::FindObjectsLimitedTime) plan.limit = kTimeLimitSeconds;
        if (mode == ModeType::FindObjectsLimitedMoves) plan.limit = kMoveLimit;
        plans.push_back(std::move(plan));
    }
}

}  // namespace

std::optional<AchievementType> ModeAchievementCategory(ModeType mode) {
    switch (mode) {
        case ModeType::Normal:
            return AchievementType::None;
        case ModeType::FindCats:
            return AchievementType::Cat;
        case ModeType::FindBalloons:
            return AchievementType::Balloon;
        case ModeType::FindFruits:
            return AchievementType::Fruits;
        case ModeType::FindEmojis:
            return AchievementType::Emoji;
        case ModeType::Premium:
            return AchievementType::Premium;
        // Empty differs from None: None is a category that CheckObject holds objects to, while
        // empty switches that test off. A mode without a case of its own lands here.
        default:
            return std::nullopt;
    }
}

// Values outside 1 to 12 are clamped, so 0 gives the same shape as 1 and the ranges noted below
// always hold.
LevelShape ShapeFor(int difficulty) {
    const int d = std::clamp(difficulty, 1, 12) - 1;  // 0..11
    LevelShape s;
    // Integer division adds an object at every second step: d = 0 gives 10, d = 1 and 2 give 11, d
    // = 11 gives 16.
    s.objectsPerArea = 10 + (d + 1) / 2;  // 10 .. 16
    // Each kind count lasts four difficulties: 1 to 4 give 4, 5 to 8 give 5, 9 to 12 give 6.
    s.kindsPerArea = 4 + d / 4;           // 4 .. 6
    s.coinsPerArea = 2;
    s.bigPropsPerArea = 24 + 3 * d;  // 24 .. 57
    s.frontsPerArea = 14 + 3 * d;    // 14 .. 47
    // The smallest still gives a tap target of 28 pixels on a 540 x 960 screen at the widest
    // zoom of a later area.
    s.maxObjectSize = 1.05f - 0.025f * float(d);  // 1.05 .. 0.775
    // The minimum falls half as fast as the maximum, so the spread narrows from 0.25 to 0.1125 but
    // the minimum stays below the maximum.
    s.minObjectSize = 0.8f - 0.0125f * float(d);  // 0.80 .. 0.6625
    s.maxRotation = 15.0f + 2.5f * float(d);      // 15 .. 42.5
    s.maxFrontCover = 0.12f + 0.025f * float(d);  // 0.12 .. 0.395
    return s;
}

std::vector<LevelPlan> ShippedLevels() {
    std::vector<LevelPlan> plans;
    Add(plans, ModeType::Normal,
        {{"Rural Island", "emoji:1F3DD", {"farm", "meadow"}},
         {"Harbour Town", "emoji:2693", {"harbour", "town", "market"}},
         {"Forest Camp", "emoji:1F3D5", {"meadow", "forest", "night"}},
         {"Winter Village", "emoji:1F3D4", {"snow", "town", "night"}},
         {"Fairground", "emoji:1F3A1", {"meadow", "fair", "night"}},
         {"Market Street", "emoji:1F6D2", {"town", "market", "garden"}},
         {"Sunny Beach", "emoji:1F3D6", {"beach", "sea", "sand", "harbour"}},
         {"Night City", "emoji:1F303", {"town", "city", "fair", "night"}},
         {"Orchard Valley", "emoji:1F34E", {"farm", "orchard", "meadow", "garden"}},
         {"Desert Oasis", "emoji:1F3DC", {"sand", "beach", "sand", "night"}},
         {"Castle Gardens", "emoji:1F3F0", {"garden", "orchard", "forest", "night"}},
         {"Mountain Pass", "emoji:26F0", {"forest", "snow", "cave", "sky"}}},
        "", 1, 1);
    // The level a new player starts with teaches the game.
    plans.front().tutorial = true;
    // Six rows with a step of 2 run through difficulties 1, 3, 5, 7, 9 and 11.
    Add(plans, ModeType::FindCats,
        {{"Cosy Cottage", "emoji:1F431", {"room", "garden"}},
         {"Cat Alley", "emoji:1F408", {"town", "market"}},
         {"Garden Cats", "emoji:1F63A", {"garden", "meadow", "room"}},
         {"Moonlit Roofs", "emoji:1F408-200D-2B1B", {"town", "city", "night"}},
         {"Harbour Cats", "emoji:1F63C", {"harbour", "beach", "sea"}},
         {"Farmyard Cats", "emoji:1F639", {"farm", "orchard", "room"}}},
        "cats", 1, 2);
    Add(plans, ModeType::FindBalloons,
        {{"Balloon Fair", "emoji:1F388", {"fair", "meadow"}},
         {"Sky Parade", "emoji:1FA81", {"sky", "town"}},
         {"Beach Party", "emoji:1F3D6", {"beach", "sea", "harbour"}},
         {"Park Festival", "emoji:1F3AA", {"garden", "fair", "meadow"}},
         {"City Lights", "emoji:1F303", {"city", "town", "night"}},
         {"Mountain Breeze", "emoji:1F3D4", {"snow", "sky", "forest"}}},
        "balloons", 1, 2);
    Add(plans, ModeType::FindFruits,
        {{"Fruit Market", "emoji:1F6D2", {"market", "town"}},
         {"Orchard Hill", "emoji:1F34E", {"orchard", "farm"}},
         {"Harvest Farm", "emoji:1F33D", {"farm", "orchard", "meadow"}},
         {"Tropical Beach", "emoji:1F965", {"beach", "sand", "sea"}},
         {"Garden Feast", "emoji:1F353", {"garden", "market", "room"}},
         {"Forest Berries", "emoji:1FAD0", {"forest", "meadow", "night"}}},
        "fruits", 1, 2);
    Add(plans, ModeType::FindEmojis,
        {{"Smiley Town", "emoji:1F600", {"town", "garden"}},
         {"Happy Fair", "emoji:1F973", {"fair", "meadow"}},
         {"Funny House", "emoji:1F92A", {"room", "town", "garden"}},
         {"Party Night", "emoji:1F60E", {"city", "fair", "night"}},
         {"Beach Smiles", "emoji:1F60A", {"beach", "harbour", "sea"}},
         {"Snowball Fun", "emoji:1F976", {"snow", "forest", "sky"}}},
        "faces", 1, 2);
    // The limited modes keep to two areas and numbers a player can beat: 20 to 24 objects in
    // the two minutes (6 to 5 seconds each), 20 to 28 in the 60 taps (40 to 32 to spare). Later
    // levels are harder: more objects, and each a step up in difficulty (smaller and more
    // turned objects, more props around them and more in front of them).
    Add(plans, ModeType::FindObjectsLimitedTime,
        {{"Quick Meadow", "emoji:23F1", {"meadow", "farm"}},
         {"Rush Hour", "emoji:1F695", {"town", "city"}},
         {"Last Ferry", "emoji:26F4", {"harbour", "sea"}},
         {"Closing Time", "emoji:1F6D2", {"market", "fair"}},
         {"Sunset Dash", "emoji:1F307", {"beach", "sand"}},
         {"Midnight Race", "emoji:1F319", {"night", "city"}}},
        "", 1, 1, {10, 10, 10, 11, 11, 12});
    // The last level hides 2 * 14 = 28 objects, which at kTapsPerObject need 56 of the 60 taps; 15
    // in each area would use them all. The fullest timed level above, 2 * 12 = 24 objects at
    // kSecondsPerObject, already needs the whole 120 seconds.
    Add(plans, ModeType::FindObjectsLimitedMoves,
        {{"Careful Garden", "emoji:1F337", {"garden", "meadow"}},
         {"Tidy Room", "emoji:1F6CB", {"room", "town"}},
         {"Steady Orchard", "emoji:1F9FA", {"orchard", "farm"}},
         {"Snowy Steps", "emoji:26C4", {"snow", "forest"}},
         {"Dockside Hunt", "emoji:2693", {"harbour", "beach"}},
         {"Carnival Puzzle", "emoji:1F3A0", {"fair", "city"}}},
        "", 2, 1, {10, 10, 11, 12, 13, 14});
    // Difficulties run from 5 to 10. A setting may appear twice in one level, as "sea" does here,
    // so areaSettings is an ordered list with one entry for each area, not a set.
    Add(plans, ModeType::Premium,
        {{"Crystal Caves", "emoji:1F48E", {"cave", "forest", "night"}},
         {"Sky Palace", "emoji:1F3EF", {"sky", "garden", "city"}},
         {"Golden Desert", "emoji:1F42A", {"sand", "cave", "night"}},
         {"Royal Gardens", "emoji:1F451", {"garden", "orchard", "fair", "meadow"}},
         {"Coral Reef", "emoji:1F420", {"sea", "beach", "harbour", "sea"}},
         {"Starlit Castle", "emoji:1F3F0", {"night", "city", "cave", "sky"}}},
        "", 5, 1);
    return plans;
}

// Builds the whole catalog on each call and returns a copy of the match, so a caller with many
// lookups does better to keep the list from ShippedLevels. The name must match exactly, including
// case.
std::optional<LevelPlan> ShippedLevel(const std::string& name) {
    for (auto& plan : ShippedLevels())
        if (plan.name == name) return plan;
    return std::nullopt;
}

}  // namespace peekaro::levels
