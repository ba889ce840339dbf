/*
 * Assembles the gameplay interface on one canvas, with a PeekaroUIManager and a LimitViews on the
 * canvas object as the shared state. Each panel builder receives the parent and the manager or
 * limit views, and fills in their fields. Build order is also draw order, since later siblings
 * cover earlier ones. The back-key list is put together last, from the pairs the builders returned
 * and the fields they filled.
 */
#include "game/screens/gameplay/GameplayHud.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/gameplay/LimitScreens.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro {

using namespace screens::gameplay;
using gameplayart::MakeRect;
using screens::kStretch;

GameplayHud BuildGameplayHud(Scene& scene, const GameplayHudOptions& options) {
    GameplayHud hud;
    // The ads part finds this object by name and takes the PeekaroUIManager from it, so the name
    // and the manager's place on this object have to stay.
    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Gameplay Canvas");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->sortingOrder = options.sortingOrder;
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();
    auto* ui = canvasObject->AddComponent<PeekaroUIManager>();

    // ---- Gameplay menu: the bars and buttons over the level ----
    SceneObject* menu = MakeRect(root, "GameplayMenuPanel", kStretch, {}, {});
    ui->gameplayMenuPanel = menu;
    Transform* m = menu->transform();
    // The bar's transform is kept because the limit displays are built under it.
    Transform* topBar = BuildTopBar(m, ui);
    // The countdown or moves counter of a limited level, hidden until its limit starts.
    auto* limits = canvasObject->AddComponent<LimitViews>();
    BuildLimitDisplays(*limits, topBar);
    BuildBottomBar(m, ui);
    BuildPowerUpButtons(m, ui);

    // ---- Flying pictures, markers, the arrow, and the pop-up beside a find ----
    BuildSpawnedUI(root, ui);
    BuildContentOnClick(root, ui);

    // ---- Panels, bottom to top ----
    const BackControl pause = BuildPausePanel(root, ui);
    const BackControl area = BuildUnlockNewAreaPanel(root, ui);
    const BackControl twoX = BuildTwoXCoinsPanel(root, ui);
    const BackControl magnifierOffer = BuildMagnifierRewardedAdPanel(root, ui);
    const BackControl compassOffer = BuildCompassRewardedAdPanel(root, ui);
    // A completion that arrives while a failure panel is up draws over it.
    BuildLimitFailurePanels(*limits, root);
    const BackControl done = BuildLevelCompletedPanel(root, ui);

    GameplayStorePanel storePanel;
    // A supplied builder replaces the default panel entirely and may return an empty store.
    storePanel = options.buildStorePanel ? options.buildStorePanel(root) : MakeStorePanel(root, ui);
    ui->store = storePanel.store;
    // Without a store the button would open nothing, so it is hidden.
    if (!storePanel.store) ui->storeBtnObj->SetActive(false);

    // Built after the store so that it can cover it, as it does every other panel.
    const BackControl alert = BuildAlertPopUp(root, ui);

    // Listed in the same bottom-to-top order as the panels are drawn, with the store and then the
    // alert appended. A new panel needs the same place in both orders.
    ui->backControls = {pause,
                        area,
                        twoX,
                        magnifierOffer,
                        compassOffer,
                        BackControl{limits->outOfTimeLevelFailedPanel, limits->outOfTimeBackBtn},
                        BackControl{limits->outOfMovesLevelFailedPanel, limits->outOfMovesBackBtn},
                        done};
    // Needs both the store and its close button, since an entry pairs a panel with the button to
    // press.
    if (storePanel.store && storePanel.closeButton)
        ui->backControls.push_back(BackControl{storePanel.store->panelObj, storePanel.closeButton});
    ui->backControls.push_back(alert);

    hud.canvas = canvasObject;
    hud.manager = ui;
    return hud;
}

}  // namespace peekaro
