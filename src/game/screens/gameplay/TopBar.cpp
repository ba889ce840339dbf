// The top bar: the pause and store buttons, the found counter and the coin balance.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Builds the bar under `m` and stores in `ui` the objects and labels whose state changes during
// play. `ui` is written through without a check, so it must exist before the bar is built.
Transform* BuildTopBar(Transform* m, PeekaroUIManager* ui) {
    // Anchored to both upper corners, so the width is the parent's less 40, and the bar hangs 20
    // below the top edge.
    SceneObject* top = MakeRect(m, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}}, {0, -20}, {-40, 170});
    AddImage(top, kBarSprite, Color::White(), true);
    Transform* t = top->transform();

    // Spans 22 to 150 from the bar's left edge; the store button starts at 168, which leaves 18
    // between them.
    SceneObject* pause =
        MakeRect(t, "PauseButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {22, 0}, {128, 128});
    ui::Image* pauseBack = AddImage(pause, kRoundButtonSprite);
    // In this box of 60 the two strokes cover 6 to 24 and 36 to 54 and stretch to its full height.
    SceneObject* bars = MakeRect(pause->transform(), "Bars", kCentre, {}, {60, 60});
    Picture(bars->transform(), "Left", {{0, 0}, {0, 1}, {0, 0.5f}}, {6, 0}, {18, 0}, "shape:rect")
        ->color = Color::White();
    Picture(bars->transform(), "Right", {{1, 0}, {1, 1}, {1, 0.5f}}, {-6, 0}, {18, 0}, "shape:rect")
        ->color = Color::White();
    MakeButton(pause, pauseBack, Call(ui, &PeekaroUIManager::PauseButtonPressed));
    ui->pauseBtnObj = pause;

    SceneObject* storeButton =
        MakeRect(t, "StoreButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {168, 0}, {128, 128});
    ui::Image* storeBack = AddImage(storeButton, kBlueButtonSprite);
    Picture(storeButton->transform(), "Icon", kCentre, {0, 2}, {84, 84}, "emoji:1F6D2");
    MakeButton(storeButton, storeBack, Call(ui, &PeekaroUIManager::OpenStorePanel));
    ui->storeBtnObj = storeButton;

    SceneObject* found = MakeRect(t, "FoundCounter", kCentre, {30, 0}, {330, 118});
    AddImage(found, kPillSprite);
    Picture(found->transform(), "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {18, 0}, {84, 84},
            "emoji:1F50E");
    ui->totalItemsCollectedTxt = Label(found->transform(), "Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}},
                                       {46, 2}, {-100, 0}, "<b>0/0</b>", 62, Color::White());

    SceneObject* coinPill =
        MakeRect(t, "CoinCounter", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}, {-22, 0}, {300, 118});
    AddImage(coinPill, kPillSprite);
    // The pivot is the coin's own middle, so scaling it keeps it in place. It covers 12 to 108 of
    // the pill, and the value's label, 180 wide about 200, starts at 110.
    SceneObject* coinIcon = MakeRect(coinPill->transform(), "Coins",
                                     {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {60, 0}, {96, 96});
    AddImage(coinIcon, "emoji:1FA99");
    ui->coins = coinIcon;
    ui->coinsValue = Label(coinPill->transform(), "Value", {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {50, 2},
                           {-120, 0}, "0", 58, Color{1, 0.86f, 0.35f, 1});
    return t;
}

}  // namespace peekaro::screens::gameplay
