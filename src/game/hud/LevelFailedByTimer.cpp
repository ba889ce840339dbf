/*
 * Runs a countdown as a routine and fails the level if it ends before the level is done. Awake
 * records the level in level_ and clears leftover progress, and Initialize subscribes to the pause
 * events and starts Timer. Timer holds while the game is paused, updates the text once per second
 * and ends either by hiding the timer or by showing the failure panel. That panel leads to a new
 * Timer after a rewarded video, or to a reset and the way out. TimerRoutine holds the current
 * countdown, and timerSerial_ tells it from earlier ones.
 */
#include "game/hud/LevelFailedByTimer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/hud/LimitViews.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/LoadScene.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

namespace {

// Without a gameplay manager the game counts as running, so the countdown is not held up forever.
bool GamePaused() {
    const PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    return manager && manager->isGamePause;
}

}  // namespace

void LevelFailedByTimer::Awake() {
    level_ = ReadLimitedLevel(*sceneObject()->scene());
    // A run killed during the level never disabled this component, so the finds it stored are
    // still there; the level starts from the beginning all the same.
    if (HasStoredProgress(level_)) {
        log::Info("LevelFailedByTimer: {}{} was left unfinished; it starts from the beginning",
                  ModeTypeName(level_.mode), level_.levelNum + 1);
        ResetLimitedLevelProgress(level_, level_.storedPositions);
    }
    AdoptScreenViews();
}

void LevelFailedByTimer::AdoptScreenViews() {
    LimitViews* views = LimitViews::Instance.get();
    // One view set by the level is enough to skip the screen's views and both button listeners.
    if (!views || timerParentObj || timerObj || timeLimitTxt || outOfTimeLevelFailedPanel) return;
    timerParentObj = views->timerParentObj;
    timerObj = views->timerObj;
    timeLimitTxt = views->timeLimitTxt;
    outOfTimeLevelFailedPanel = views->outOfTimeLevelFailedPanel;
    Ref<LevelFailedByTimer> self(this);
    if ((continueBtn_ = views->outOfTimeContinueBtn))
        continueListener_ = continueBtn_->onClick.AddListener([self] {
            if (self) self->RewardedAdBtnClicked();
        });
    if ((backBtn_ = views->outOfTimeBackBtn))
        backListener_ = backBtn_->onClick.AddListener([self] {
            if (self) self->LeveFailedByTimerBackBtn();
        });
}

void LevelFailedByTimer::Initialize() {
    // Keeps a repeated call from restarting the countdown at the full time and from subscribing to
    // the pause events twice.
    if (isInitialize) return;
    if (!level_.known)
        log::Warning(
            "LevelFailedByTimer: no PeekaroGameManager; the level's progress is not reset");
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) {
        ui_ = ui;
        Ref<LevelFailedByTimer> self(this);
        pauseListener_ = ui->onPauseButtonClickEvent.AddListener([self] {
            if (self) self->OnPauseButtonClick();
        });
        resumeListener_ = ui->onPausePanelBackButtonClickEvent.AddListener([self] {
            if (self) self->BackToGameplay();
        });
    }
    if (TimerRoutine.IsRunning()) StopRoutine(TimerRoutine);
    TimerRoutine = StartRoutine(Timer(totalTimeInSeconds));
    isInitialize = true;
}

// Accepts either signal, since the item count can reach the total before isGameCompleted is set.
// The test for a total above 0 keeps a level with no counted objects from being done at once, as 0
// >= 0 would hold.
bool LevelFailedByTimer::LevelDone() {
    const PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    if (manager && manager->isGameCompleted) return true;
    const PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    const PeekaroLevel* level = PeekaroLevel::Instance.get();
    return ui && level && level->totalDetectableObjectInThisLevel > 0 &&
           ui->totalItemsCollected >= level->totalDetectableObjectInThisLevel;
}

// Shows each value for one second, then decides. With a totalTime of 3 the text reads 3, 2, 1, and
// 0 is written only after the loop, when the time is really up.
Routine LevelFailedByTimer::Timer(int32_t totalTime) {
    const uint64_t serial = ++timerSerial_;
    SetShown(timerParentObj, true);
    SetShown(timerObj, true);
    for (int32_t i = 0; i < totalTime; ++i) {
        // A pause is waited out before the next value is shown, so the number on screen does not
        // move while isGamePause is set.
        const Until playing([] { return !GamePaused(); });
        co_await playing;
        UpdateTime(totalTime - i);
        co_await Seconds(1.0f);
        // Leaves the loop without deciding the outcome; the check after it tells a finished level
        // from one whose time ran out.
        if (LevelDone()) break;
    }
    // A pause begun during the last second would otherwise let the failure panel open while the
    // game is paused.
    const Until playing([] { return !GamePaused(); });
    co_await playing;
    // Asked again because the last object may have been found during the final second or just as
    // the loop ended; the level then counts as done, not failed.
    if (LevelDone()) {
        SetShown(timerParentObj, false);
        if (serial == timerSerial_) TimerRoutine.Reset();
        co_return;
    }
    log::Info("LevelFailedByTimer: the time is up");
    if (SaveSystem::IsVibrationOn()) Device::Vibrate();
    UpdateTime(0);
    // Only the timer itself is hidden here; the next Timer shows it again at its start, so the
    // continue path doesn't have to.
    SetShown(timerObj, false);
    SetShown(outOfTimeLevelFailedPanel, true);
    SendLevelFailedEvent(level_);
    if (serial == timerSerial_) TimerRoutine.Reset();
    co_await NextFrame();
}

// Pads minutes and seconds separately. The test s >= 600 is the same as minutes having two digits:
// 75 gives 1 and 15, so 01:15. There is no hour part: 3600 gives 60:00.
std::string LevelFailedByTimer::TimeText(int32_t s) {
    const int32_t minutes = s / 60, seconds = s % 60;
    const std::string m = s >= 600 ? std::to_string(minutes) : "0" + std::to_string(minutes);
    const std::string r = seconds > 9 ? std::to_string(seconds) : "0" + std::to_string(seconds);
    return m + ":" + r;
}

void LevelFailedByTimer::UpdateTime(int32_t currentTimeInSeconds) {
    // Recorded even when there is no text view, so secondsShown() follows the countdown either
    // way.
    secondsShown_ = currentTimeInSeconds;
    if (timeLimitTxt)
        timeLimitTxt->SetText("<color=red>Time</color> " + TimeText(currentTimeInSeconds));
}

// The extra time starts in the ad's callback, not on the click, and the Ref test drops a callback
// that arrives after this component is gone.
void LevelFailedByTimer::RewardedAdBtnClicked() {
    if (Orvo_AdsManager::IsRewardedVideoAvailable()) {
        Ref<LevelFailedByTimer> self(this);
        Orvo_AdsManager::ShowRewardedVideo([self] {
            if (self) self->RewardedVideoAdCompleted();
        });
        return;
    }
    ShowVideoNotAvailableAlert();
}

void LevelFailedByTimer::RewardedVideoAdCompleted() {
    log::Info("LevelFailedByTimer: video watched, {} s more", kContinueSeconds);
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGameFail = false;
    SetShown(outOfTimeLevelFailedPanel, false);
    // An older countdown still running would write to the same text and could open the failure
    // panel during the new one, so it is stopped first.
    if (TimerRoutine.IsRunning()) StopRoutine(TimerRoutine);
    TimerRoutine = StartRoutine(Timer(kContinueSeconds));
}

void LevelFailedByTimer::LeveFailedByTimerBackBtn() {
    // Set before the routine starts, so a LevelCompleted call during its frame waits is ignored.
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGameFail = true;
    StartRoutine(LeveFailedByTimerBackBtnRoutine());
}

// Clears the progress before PausePanelHomeButton leaves the level; the frame wait between them
// lets the loading panel be drawn first.
Routine LevelFailedByTimer::LeveFailedByTimerBackBtnRoutine() {
    SetShown(outOfTimeLevelFailedPanel, false);
    if (LoadScene* loader = LoadScene::Instance.get()) SetShown(loader->panelObj, true);
    ResetCurrentLevelData();
    co_await NextFrame();
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) ui->PausePanelHomeButton();
    co_await NextFrame();
}

void LevelFailedByTimer::OnPauseButtonClick() {
    log::Info("OnPauseButtonClick()");
    // This only hides the display. What holds the countdown is isGamePause, which Timer reads for
    // itself.
    SetShown(timerParentObj, false);
}

void LevelFailedByTimer::BackToGameplay() {
    log::Info("BackToGameplay()");
    // A countdown stopped by the completion stays hidden.
    const PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    if (manager && manager->isGameCompleted) return;
    SetShown(timerParentObj, true);
}

// Uses the larger count so that no stored flag is missed: 30 from Awake against an empty current
// list still clears positions 0 to 29.
void LevelFailedByTimer::ResetCurrentLevelData() {
    int positions = level_.storedPositions;
    if (const PeekaroLevel* level = PeekaroLevel::Instance.get())
        positions =
            std::max(positions, static_cast<int>(level->currentDetectableObjectList.size()));
    ResetLimitedLevelProgress(level_, positions);
}

// Covers leaving the level by any route that disables the component, not just the back button.
void LevelFailedByTimer::OnDisable() {
    ResetCurrentLevelData();
}

void LevelFailedByTimer::Unsubscribe() {
    // Goes through the remembered ui_ and not Instance, which may by now be empty or another
    // object that doesn't know these ids.
    if (PeekaroUIManager* ui = ui_.get()) {
        ui->onPauseButtonClickEvent.RemoveListener(pauseListener_);
        ui->onPausePanelBackButtonClickEvent.RemoveListener(resumeListener_);
    }
    if (continueBtn_) continueBtn_->onClick.RemoveListener(continueListener_);
    if (backBtn_) backBtn_->onClick.RemoveListener(backListener_);
}

void LevelFailedByTimer::OnDestroy() {
    Unsubscribe();
}

// The quoted names are what level files use and must stay stable. TimerRoutine and isInitialize
// are left out because they are run-time state, not settings.
PEEKARO_COMPONENT_TYPE(LevelFailedByTimer, [](auto& t) {
    t.Field("timerParentObj", &LevelFailedByTimer::timerParentObj)
        .Field("timerObj", &LevelFailedByTimer::timerObj)
        .Field("timeLimitTxt", &LevelFailedByTimer::timeLimitTxt)
        .Field("totalTimeInSeconds", &LevelFailedByTimer::totalTimeInSeconds)
        .Field("outOfTimeLevelFailedPanel", &LevelFailedByTimer::outOfTimeLevelFailedPanel)
        .Operation("Initialize", &LevelFailedByTimer::Initialize)
        .Operation("OnPauseButtonClick", &LevelFailedByTimer::OnPauseButtonClick)
        .Operation("BackToGameplay", &LevelFailedByTimer::BackToGameplay)
        .Operation("RewardedAdBtnClicked", &LevelFailedByTimer::RewardedAdBtnClicked)
        .Operation("RewardedVideoAdCompleted", &LevelFailedByTimer::RewardedVideoAdCompleted)
        .Operation("LeveFailedByTimerBackBtn", &LevelFailedByTimer::LeveFailedByTimerBackBtn)
        .Operation("ResetCurrentLevelData", &LevelFailedByTimer::ResetCurrentLevelData);
});

}  // namespace peekaro
