#pragma once
// The "MainMenu" scene: the coin balance, the level list of the normal mode with its buttons,
// faces, progress bars and captions, the premium list, the store with its no-video notice, the
// loading screen and the menu's sound bank. The tab bar, achievements, challenges, daily rewards
// and settings join it later.
//
// Each panel has a builder file of its own beside this one (listed in MenuPanels.h); the shared
// layout helpers are in layout/MainMenuArt.h.

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/common/GameTypes.h"

namespace peekaro {

struct MenuLevel {
    std::string displayName;  // stored as "LevelName" when the level is started
    std::string emoji;        // the level's face on its button
    int totalItems = 100;     // objects to find, the progress bar's denominator
};

// The display name, face and object total of level `index` (0-based) of a mode: what its level
// file's "meta" names ("Rural Island" for Normal1), else a place name of the game's own list,
// numbered once the names run out.
MenuLevel MenuLevelInfo(ModeType mode, int index);

// The levels of `mode` the build has (its level scenes Mode1, Mode2, ... in a row), at least
// `minimum`. The object totals are counted from the level files; a level without a file keeps
// the default of 100.
std::vector<MenuLevel> MenuLevels(ModeType mode, int minimum);

// Coin prices of the store's power-ups.
inline constexpr int kMagnifierPrice = 300;
inline constexpr int kCompassPrice = 200;
inline constexpr int kHourGlassPrice = 250;

void BuildMainMenuScene(Scene& scene);

}  // namespace peekaro
