// The levels the menu lists: their names, faces and object totals from the level files.

#include <unordered_map>

#include "engine/core/Engine.h"
#include "game/screens/menu/LevelFileFacts.h"
#include "game/screens/menu/MainMenuScene.h"

namespace peekaro {

namespace {

struct Place {
    const char* name;
    const char* emoji;
};

// Names for levels whose file is missing or names none; a level file's "meta" gives its own.
constexpr Place kNormalPlaces[] = {
    {"Rural Island", "emoji:1F3DD"},   {"Harbour Town", "emoji:2693"},
    {"Forest Camp", "emoji:1F3D5"},    {"Winter Village", "emoji:1F3D4"},
    {"Fairground", "emoji:1F3A1"},     {"Market Street", "emoji:1F6D2"},
    {"Sunny Beach", "emoji:1F3D6"},    {"Night City", "emoji:1F303"},
    {"Orchard Valley", "emoji:1F34E"}, {"Desert Oasis", "emoji:1F3DC"},
    {"Castle Gardens", "emoji:1F3F0"}, {"Mountain Pass", "emoji:26F0"},
};
constexpr Place kPremiumPlaces[] = {
    {"Crystal Caves", "emoji:1F48E"}, {"Sky Palace", "emoji:1F3EF"},
    {"Golden Desert", "emoji:1F42A"}, {"Royal Gardens", "emoji:1F451"},
    {"Coral Reef", "emoji:1F420"},    {"Starlit Castle", "emoji:1F3F0"},
};

// Level files do not change while the game runs; each is read once however often the menu is
// built again.
const LevelFileFacts& FactsOf(const std::string& path) {
    // Failed reads are cached as well, so a missing file is not tried again. The returned
    // reference stays valid as the map grows, because unordered_map does not move its elements on
    // a rehash.
    static std::unordered_map<std::string, LevelFileFacts> read;
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, ReadLevelFileFacts(path)).first;
    return it->second;
}

// Scene names count from 1 while `index` counts from 0, so index 0 of the normal mode looks up
// "Normal1". Without a running engine or a scene of that name the result is null, and callers fall
// back to defaults.
const SceneSource* LevelSource(ModeType mode, int index) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const int build = engine->scenes().GetBuildIndexByName(std::string(ModeTypeName(mode)) +
                                                           std::to_string(index + 1));
    return build >= 0 ? engine->scenes().GetBuildEntry(build) : nullptr;
}

}  // namespace

// Starts from the built-in place list and lets the level file override each field on its own, so a
// file that gives only a face keeps the listed name. `index` must not be negative, since it is
// used to index the table.
MenuLevel MenuLevelInfo(ModeType mode, int index) {
    const bool premium = mode == ModeType::Premium;
    const Place* places = premium ? kPremiumPlaces : kNormalPlaces;
    const int count = premium ? static_cast<int>(std::size(kPremiumPlaces))
                              : static_cast<int>(std::size(kNormalPlaces));
    MenuLevel level;
    const Place& place = places[index % count];
    level.displayName = place.name;
    // Past the end the names repeat with a number. With 12 normal places, index 12 gives 12 % 12 =
    // 0 and 12 / 12 + 1 = 2, so "Rural Island 2".
    if (index >= count) level.displayName += " " + std::to_string(index / count + 1);
    level.emoji = place.emoji;
    const SceneSource* source = LevelSource(mode, index);
    if (source && !source->jsonPath.empty()) {
        const LevelFileFacts& facts = FactsOf(source->jsonPath);
        // An unknown count (-1) or a count of 0 keeps the default of 100, so the progress bar's
        // denominator is never zero.
        if (facts.findables > 0) level.totalItems = facts.findables;
        if (!facts.name.empty()) level.displayName = facts.name;
        if (!facts.face.empty()) level.emoji = facts.face;
    }
    return level;
}

// Stops at the first index that has no scene and is not below `minimum`. With a minimum of 3,
// scenes 1 to 5 give five levels and scene 1 alone gives three; if scene 4 is absent, scene 5 is
// not listed. An entry's position is its level index, which FillList relies on.
std::vector<MenuLevel> MenuLevels(ModeType mode, int minimum) {
    std::vector<MenuLevel> levels;
    for (int i = 0; LevelSource(mode, i) || i < minimum; ++i)
        levels.push_back(MenuLevelInfo(mode, i));
    return levels;
}

}  // namespace peekaro
