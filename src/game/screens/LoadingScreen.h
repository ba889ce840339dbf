#pragma once
// The loading screen and the scene loader of a scene: a canvas of its own above every other
// interface, with the game's logo, a bar and the percentage text, hidden until a load shows it.
// The main menu and the gameplay scene each build one.

#include "engine/core/Scene.h"

namespace peekaro {

class LoadScene;

// Sorting order of the loading screen's canvas: above the menu, the gameplay screen and their
// panels.
inline constexpr int kLoadingScreenSortingOrder = 500;

// With `shownAtStart` the screen is up from the scene's first frame, so a scene that brings itself
// up behind it (the menu's start sequence) never shows half-prepared panels.
LoadScene* BuildLoadingScreen(Scene& scene, bool shownAtStart = false);

}  // namespace peekaro
