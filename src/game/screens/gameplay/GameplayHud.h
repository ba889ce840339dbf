#pragma once
// The gameplay screen's whole interface: top bar (pause, store, found counter, coins), bottom
// bar (level name, item-list strip), the magnifier and compass buttons with badges and video
// icons, the pop-up beside a find, the flying-picture layer, and the pause, new-area,
// double-coins, power-up offer, level-completed and alert panels, all wired to one
// PeekaroUIManager on the canvas object; and the displays and failure panels of the time and move
// limits (gameplay/LimitScreens.h) in the canvas's LimitViews.
//
// Called by the "Peekaro" scene builder:
//   GameplayHud hud = BuildGameplayHud(scene, options);
// The store panel is the menu's Store component; the gameplay screen builds its own look of it
// unless `options.buildStorePanel` supplies one.
// Each part has a builder file of its own beside this one (listed in HudPanels.h); the shared
// layout helpers and palette are in layout/GameplayArt.h.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/Store.h"

namespace peekaro {

struct GameplayStorePanel {
    Ref<Store> store;
    Ref<ui::Button> closeButton;  // what the back key presses while the store is open
};

struct GameplayHudOptions {
    // Builds the store panel under the interface canvas, on top of the gameplay screen.
    std::function<GameplayStorePanel(Transform* canvas)> buildStorePanel;
    int sortingOrder = 10;
};

struct GameplayHud {
    SceneObject* canvas = nullptr;
    PeekaroUIManager* manager = nullptr;
};

GameplayHud BuildGameplayHud(Scene& scene, const GameplayHudOptions& options = {});

}  // namespace peekaro
