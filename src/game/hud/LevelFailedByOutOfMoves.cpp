/*
 * Counts taps down from a budget and fails the level when none are left. Awake must come first: it
 * stores in level_ the mode and level that the later resets and the fail event use. Initialize
 * then fills the counter and subscribes to taps, each of which runs MoveUsed; at zero a routine
 * waits for the end of the frame before OutOfMoves shows the failure panel. From there a rewarded
 * video adds moves and play goes on, or the back button resets the progress and leaves.
 */
#include "game/hud/LevelFailedByOutOfMoves.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/hud/LimitViews.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/LoadScene.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"

namespace peekaro {

void LevelFailedByOutOfMoves::Awake() {
    level_ = ReadLimitedLevel(*sceneObject()->scene());
    // A run killed during the level never disabled this component, so the finds it stored are
    // still there; the level starts from the beginning all the same.
    if (HasStoredProgress(level_)) {
        log::Info("LevelFailedByOutOfMoves: {}{} was left unfinished; it starts from the beginning",
                  ModeTypeName(level_.mode), level_.levelNum + 1);
        ResetLimitedLevelProgress(level_, level_.storedPositions);
    }
    AdoptScreenViews();
}

void LevelFailedByOutOfMoves::AdoptScreenViews() {
    LimitViews* views = LimitViews::Instance.get();
    // All or nothing: the screen's views are taken only if all four fields are empty. A level that
    // sets even one keeps its own set and gets no button listeners here, so its buttons have to
    // call the registered operations.
    if (!views || movesParentObj || movesObj || movesTxt || outOfMovesLevelFailedPanel) return;
    movesParentObj = views->movesParentObj;
    movesObj = views->movesObj;
    movesTxt = views->movesTxt;
    outOfMovesLevelFailedPanel = views->outOfMovesLevelFailedPanel;
    Ref<LevelFailedByOutOfMoves> self(this);
    // Assigns and tests in one step; the button and the listener id are both kept for OnDestroy.
    // The callback tests its Ref, so a click after this component is gone does nothing.
    if ((continueBtn_ = views->outOfMovesContinueBtn))
        continueListener_ = continueBtn_->onClick.AddListener([self] {
            if (self) self->RewardedAdBtnClicked();
        });
    if ((backBtn_ = views->outOfMovesBackBtn))
        backListener_ = backBtn_->onClick.AddListener([self] {
            if (self) self->LeveFailedByOutOfMovesBackBtn();
        });
}

void LevelFailedByOutOfMoves::Initialize() {
    // A second run would refill the counter and add the tap listener again, so that each tap would
    // cost two moves.
    if (isInitialize) return;
    if (!level_.known)
        log::Warning(
            "LevelFailedByOutOfMoves: no PeekaroGameManager; the level's progress is not reset");
    Ref<LevelFailedByOutOfMoves> self(this);
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) {
        // The instance subscribed to is remembered, because the listener ids belong to it and
        // OnDestroy must remove them from that same object.
        ui_ = ui;
        pauseListener_ = ui->onPauseButtonClickEvent.AddListener([self] {
            if (self) self->OnPauseButtonClick();
        });
        resumeListener_ = ui->onPausePanelBackButtonClickEvent.AddListener([self] {
            if (self) self->BackToGameplay();
        });
    }
    // Copied here and not in the field's initializer, since the level file can replace the default
    // of totalMoves.
    movesLeft = totalMoves;
    SetShown(movesParentObj, true);
    SetShown(movesObj, true);
    UpdateMoves(movesLeft);
    if (ObjectsDetectorManager* detector = ObjectsDetectorManager::Instance.get()) {
        detector_ = detector;
        tapListener_ = detector->onClickEvent.AddListener([self] {
            if (self) self->MoveUsed();
        });
    } else {
        log::Warning("LevelFailedByOutOfMoves: no ObjectsDetectorManager; taps are not counted");
    }
    isInitialize = true;
}

// The total stays the original budget even after a continue: 10 moves given at 0 of 60 read 10/60.
void LevelFailedByOutOfMoves::UpdateMoves(int32_t currentMoves) {
    if (movesTxt)
        movesTxt->SetText(fmt::format("<color=red>Moves </color> {}/{}", currentMoves, totalMoves));
}

bool LevelFailedByOutOfMoves::EverythingFound() {
    const PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    return ui && ui->totalItemsCollected >= ui->totalItemsAvailableToCollect;
}

// Takes one move per tap and fails the level only through the end-of-frame check. Two taps in one
// frame with 1 move left bring the count to 0 and then -1, but judging_ lets only the first start
// a routine; the display stays at 0.
void LevelFailedByOutOfMoves::MoveUsed() {
    movesLeft -= 1;
    UpdateMoves(std::max(movesLeft, 0));
    if (EverythingFound() || movesLeft > 0) return;
    if (!judging_ && isActiveAndEnabled()) {
        judging_ = true;
        StartRoutine(OutOfMovesOnceJudged());
    }
}

Routine LevelFailedByOutOfMoves::OutOfMovesOnceJudged() {
    // The tap event can arrive before the find it causes is added to totalItemsCollected, so the
    // count is read again at the end of the frame.
    co_await EndOfFrame();
    // Cleared before the check, so that a later tap can be judged whichever way this one ends.
    judging_ = false;
    // The last move found the last object: the level is won, not lost.
    if (EverythingFound()) co_return;
    OutOfMoves();
}

void LevelFailedByOutOfMoves::OutOfMoves() {
    log::Info("LevelFailedByOutOfMoves: out of moves");
    Orvo_AdsManager::ShowInterstitial(AD_Placeholders::canShowInterstitial, false);
    // While isGameFail is set, LevelCompleted returns at once; RewardedVideoAdCompleted clears it
    // so that the level can be won again.
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGameFail = true;
    SetShown(movesObj, false);
    SetShown(outOfMovesLevelFailedPanel, true);
    SendLevelFailedEvent(level_);
}

// The click itself gives nothing: the moves are added in the callback passed to the ad. If no
// video is available, the alert is shown and the failure panel stays open.
void LevelFailedByOutOfMoves::RewardedAdBtnClicked() {
    if (Orvo_AdsManager::IsRewardedVideoAvailable()) {
        Ref<LevelFailedByOutOfMoves> self(this);
        Orvo_AdsManager::ShowRewardedVideo([self] {
            if (self) self->RewardedVideoAdCompleted();
        });
        return;
    }
    ShowVideoNotAvailableAlert();
}

void LevelFailedByOutOfMoves::RewardedVideoAdCompleted() {
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGameFail = false;
    SetShown(outOfMovesLevelFailedPanel, false);
    SetShown(movesObj, true);
    // Added to the raw count, not the displayed one: from 0 the player gets 10, from -1 gets 9.
    movesLeft += kContinueMoves;
    UpdateMoves(std::max(movesLeft, 0));
}

void LevelFailedByOutOfMoves::LeveFailedByOutOfMovesBackBtn() {
    StartRoutine(LeveFailedByOutOfmovesBackBtnRoutine());
}

// Order matters: the loading panel goes up and the progress is cleared before the frame wait, so
// the panel can be drawn and the reset is done before PausePanelHomeButton leaves the level.
Routine LevelFailedByOutOfMoves::LeveFailedByOutOfmovesBackBtnRoutine() {
    SetShown(outOfMovesLevelFailedPanel, false);
    if (LoadScene* loader = LoadScene::Instance.get()) SetShown(loader->panelObj, true);
    ResetCurrentLevelData();
    co_await NextFrame();
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) ui->PausePanelHomeButton();
    co_await NextFrame();
}

void LevelFailedByOutOfMoves::OnPauseButtonClick() {
    log::Info("OnPauseButtonClick()");
    // Hides only the parent, so movesObj keeps its own state: if it was hidden by OutOfMoves,
    // BackToGameplay does not bring it back.
    SetShown(movesParentObj, false);
}

void LevelFailedByOutOfMoves::BackToGameplay() {
    log::Info("BackToGameplay()");
    SetShown(movesParentObj, true);
}

// Clears as many positions as the larger of two counts: with 40 counted at Awake and 45 in the
// current list, positions 0 to 44 are cleared. If the level is already gone, the count from Awake
// is used alone.
void LevelFailedByOutOfMoves::ResetCurrentLevelData() {
    int positions = level_.storedPositions;
    if (const PeekaroLevel* level = PeekaroLevel::Instance.get())
        positions =
            std::max(positions, static_cast<int>(level->currentDetectableObjectList.size()));
    ResetLimitedLevelProgress(level_, positions);
}

// Also runs after the back button has reset the level; writing the same zeros twice changes
// nothing.
void LevelFailedByOutOfMoves::OnDisable() {
    ResetCurrentLevelData();
}

void LevelFailedByOutOfMoves::OnDestroy() {
    if (PeekaroUIManager* ui = ui_.get()) {
        ui->onPauseButtonClickEvent.RemoveListener(pauseListener_);
        ui->onPausePanelBackButtonClickEvent.RemoveListener(resumeListener_);
    }
    if (detector_) detector_->onClickEvent.RemoveListener(tapListener_);
    if (continueBtn_) continueBtn_->onClick.RemoveListener(continueListener_);
    if (backBtn_) backBtn_->onClick.RemoveListener(backListener_);
}

// Level files refer to these fields and operations by the quoted names, so renaming a string
// breaks the files that use it, while the C++ member can be renamed freely.
PEEKARO_COMPONENT_TYPE(LevelFailedByOutOfMoves, [](auto& t) {
    t.Field("movesParentObj", &LevelFailedByOutOfMoves::movesParentObj)
        .Field("movesObj", &LevelFailedByOutOfMoves::movesObj)
        .Field("movesTxt", &LevelFailedByOutOfMoves::movesTxt)
        .Field("totalMoves", &LevelFailedByOutOfMoves::totalMoves)
        .Field("outOfMovesLevelFailedPanel", &LevelFailedByOutOfMoves::outOfMovesLevelFailedPanel)
        .Operation("Initialize", &LevelFailedByOutOfMoves::Initialize)
        .Operation("OnPauseButtonClick", &LevelFailedByOutOfMoves::OnPauseButtonClick)
        .Operation("BackToGameplay", &LevelFailedByOutOfMoves::BackToGameplay)
        .Operation("MoveUsed", &LevelFailedByOutOfMoves::MoveUsed)
        .Operation("RewardedAdBtnClicked", &LevelFailedByOutOfMoves::RewardedAdBtnClicked)
        .Operation("RewardedVideoAdCompleted", &LevelFailedByOutOfMoves::RewardedVideoAdCompleted)
        .Operation("LeveFailedByOutOfMovesBackBtn",
                   &LevelFailedByOutOfMoves::LeveFailedByOutOfMovesBackBtn)
        .Operation("ResetCurrentLevelData", &LevelFailedByOutOfMoves::ResetCurrentLevelData);
});

}  // namespace peekaro
