// The magnifier and compass lessons: the button pulses over the dimmed level and the lesson
// takes over its press handler until the power-up has done its work; then the button gets a
// handler like the interface's own that plays the power-up click.

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/save/SaveSystem.h"
#include "game/tutorial/LessonSteps.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"

namespace peekaro {

namespace {

// The button swells to 1.2 times its size and shrinks back, half a second each way, so one full
// beat lasts a second.
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

void SetObjectDetection(bool on) {
    if (ObjectsDetectorManager* detector = ObjectsDetectorManager::Instance.get())
        detector->useObjectDetection = on;
}

}  // namespace

// Each lesson calls this twice: first to put its own guarded handler on the button, then to leave
// the lasting one there. A null button is ignored, which covers one destroyed during the lesson's
// waits.
void PeekaroOneTimeTutorial::ReplacePressHandler(ui::Button* button, std::function<void()> fn) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(fn));
}

void PeekaroOneTimeTutorial::Pulse(ui::Button* button) {
    if (!button) return;
    // A loop count of -1 never ends by itself; the tween runs until StopPulse kills it.
    tween::Scale(button->transform(), kPulseScale, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
}

void PeekaroOneTimeTutorial::StopPulse(ui::Button* button) {
    if (!button) return;
    // The endless tween has to go first, or it would keep pulling the scale against the return to
    // 1. The kill can leave the button anywhere between 1 and 1.2, hence the short tween back.
    tween::Kill(button->transform());
    tween::Scale(button->transform(), 1.0f, 0.1f);
}

// Waits on isTutorialComplete, which it clears here and which the callback in MagnifierBtnClicked
// sets once the search is done. Without a button it ends at once and stores nothing, so the lesson
// is not marked as done.
Routine PeekaroOneTimeTutorial::MagnifierTutorial() {
    const Until panelsClosed([] { return !InterfacePanelOpen(); });
    co_await panelsClosed;
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    ui::Button* button = ui ? ui->searchPowerBtn.get() : nullptr;
    if (!button) {
        log::Warning("PeekaroOneTimeTutorial: no magnifier button; its lesson is left out");
        co_return;
    }
    isTutorialComplete = false;
    HoldUserInput();
    button->interactable = true;
    // Its own lesson shows the compass; until then it must not draw the player away.
    if (ui->navigatePowerBtn) ui->navigatePowerBtn->sceneObject()->SetActive(false);
    // The press handler and the fade callback can run after the component is gone, so they hold
    // this reference and test it before use.
    Ref<PeekaroOneTimeTutorial> self(this);
    Ref<ui::Button> buttonRef(button);
    ReplacePressHandler(button, [self] {
        if (!self || !self->awaitingPowerUpPress()) return;
        self->MagnifierBtnClicked();
        lesson::PlaySound(&SoundManager::rewardPopUpSFX);
    });

    ShowOverlay();
    FadeOverlay(kOverlayAlpha, 0.0f).OnComplete([self, buttonRef] {
        if (!self) return;
        Pulse(buttonRef.get());
        SetObjectDetection(false);
        if (buttonRef) buttonRef->sceneObject()->SetActive(true);
        lesson::Show(self->tutorial2UIParentObj);
        lesson::Show(self->tutorial2HandObj);
        lesson::Show(self->tutorial2Instruction1TxtObj);
        // Set last: until the fade is over and the hand and instruction are up, the handler drops
        // presses.
        self->awaitingPress_ = true;
    });
    // A minimum, not a limit. If the search ends in second 3, the flag stays set and the lesson
    // goes on at second 4; if the player presses only in second 10, the wait on the flag holds it.
    co_await Seconds(4);
    const Until found([this] { return isTutorialComplete; });
    co_await found;

    Ref<PeekaroUIManager> uiRef(PeekaroUIManager::Instance.get());
    ReplacePressHandler(buttonRef.get(), [uiRef] {
        if (!uiRef) return;
        uiRef->SearchBtnClicked(true);
        lesson::PlaySound(&SoundManager::powerUpClickSFX);
    });
    lesson::Show(tutorial2Instruction2TxtObj);
    co_await Seconds(2);
    lesson::ShrinkAndHide(tutorial2Instruction2TxtObj);
    lesson::PlaySound(&SoundManager::instructionsPopDown);
    co_await Seconds(2);
}

// Works in two stages: the hand, pulse and instruction go at once, but the search starts only when
// the overlay has faded out, so the level is no longer dimmed when the camera is sent off.
void PeekaroOneTimeTutorial::MagnifierBtnClicked() {
    awaitingPress_ = false;
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    StopPulse(ui ? ui->searchPowerBtn.get() : nullptr);
    lesson::Hide(tutorial2HandObj);
    lesson::ShrinkAndHide(tutorial2Instruction1TxtObj);
    Ref<PeekaroOneTimeTutorial> self(this);
    FadeOverlay(0.0f).OnComplete([self] {
        if (!self) return;
        if (SpriteRenderer* overlay = self->highlightedSpriteRenderer.get())
            overlay->sceneObject()->SetActive(false);
        SetObjectDetection(true);
        // The lesson is stored here and not at the press, so a player who leaves during the search
        // has not used it up.
        auto done = [self] {
            if (!self) return;
            self->isTutorialComplete = true;
            SaveSystem::FirstTimeMagnifierPowerTutorialCompleted(true);
            log::Info("Magnifier Tutorial Completed");
        };
        PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
        // Has to be read before the search is asked for: afterwards a running routine could be
        // either an earlier search or this one. With an earlier one running, busy is true and done
        // is called directly, even though IsRunning() also says true.
        const bool busy = gm && gm->SendCameraTowardsItemRoutine.IsRunning();
        if (gm) gm->SearchFirstObjectAndMoveCameraTowardsIt(done);
        // Nothing to show (no object left, or a search still running): the lesson cannot wait
        // for a find that will never come.
        if (!gm || busy || !gm->SendCameraTowardsItemRoutine.IsRunning()) {
            log::Warning("Tutorial => the magnifier found nothing to show");
            done();
        }
        if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) ui->SearchBtnClicked(true);
        self->ReleaseUserInput();
        if (SpriteRenderer* overlay = self->highlightedSpriteRenderer.get()) tween::Kill(overlay);
    });
    log::Info("Tutorial => MagnifierBtnClicked");
}

// Follows the same course as MagnifierTutorial, with isTutorialComplete as the signal, but turns
// object detection off before the fade rather than after it.
Routine PeekaroOneTimeTutorial::CompassTutorial() {
    log::Info("CompassTutorial()");
    const Until panelsClosed([] { return !InterfacePanelOpen(); });
    co_await panelsClosed;
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    ui::Button* button = ui ? ui->navigatePowerBtn.get() : nullptr;
    if (!button) {
        log::Warning("PeekaroOneTimeTutorial: no compass button; its lesson is left out");
        co_return;
    }
    isTutorialComplete = false;
    SetObjectDetection(false);
    HoldUserInput();
    // Keeps the magnifier from being used while the compass is taught; NavigationButtonClicked
    // turns it on again.
    if (ui->searchPowerBtn) ui->searchPowerBtn->interactable = false;
    Ref<PeekaroOneTimeTutorial> self(this);
    Ref<ui::Button> buttonRef(button);
    ReplacePressHandler(button, [self] {
        if (!self || !self->awaitingPowerUpPress()) return;
        log::Info("Tutorial => NavigationButtonClicked");
        self->NavigationButtonClicked();
        lesson::PlaySound(&SoundManager::rewardPopUpSFX);
    });

    ShowOverlay();
    FadeOverlay(kOverlayAlpha, 0.0f).OnComplete([self, buttonRef] {
        if (!self) return;
        if (buttonRef) {
            buttonRef->sceneObject()->SetActive(true);
            buttonRef->interactable = true;
        }
        Pulse(buttonRef.get());
        lesson::Show(self->tutorial3UIParentObj);
        lesson::Show(self->tutorial3HandObj);
        lesson::Show(self->tutorial3Instruction1TxtObj);
        self->awaitingPress_ = true;
    });
    co_await Seconds(4);
    const Until found([this] { return isTutorialComplete; });
    co_await found;

    Ref<PeekaroUIManager> uiRef(PeekaroUIManager::Instance.get());
    ReplacePressHandler(buttonRef.get(), [uiRef] {
        if (!uiRef) return;
        uiRef->NavigateBtnClicked(true);
        lesson::PlaySound(&SoundManager::powerUpClickSFX);
    });
    lesson::Show(tutorial3Instruction2TxtObj);
    co_await Seconds(3);
    lesson::ShrinkAndHide(tutorial3Instruction2TxtObj);
    co_await Seconds(2);
}

// Unlike the magnifier's press, this one stores the lesson at once and asks for the arrow while
// the overlay is still fading. Leaving the level before the object is found therefore does not
// undo the lesson.
void PeekaroOneTimeTutorial::NavigationButtonClicked() {
    awaitingPress_ = false;
    SaveSystem::FirstTimeCompassPowerTutorialCompleted(true);
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (ui && ui->searchPowerBtn) ui->searchPowerBtn->interactable = true;
    StopPulse(ui ? ui->navigatePowerBtn.get() : nullptr);
    Ref<PeekaroOneTimeTutorial> self(this);
    auto done = [self] {
        if (!self) return;
        self->isTutorialComplete = true;
        log::Info("CompassTutorialCompleted");
    };
    PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
    const bool busy = gm && gm->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning();
    if (gm) gm->NavigateNearestObject(done);
    // No arrow came up (nothing within its reach): nothing will be found for this lesson.
    if (!gm || busy || !gm->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning()) {
        log::Warning("Tutorial => the compass found nothing to point at");
        done();
    }
    lesson::Hide(tutorial3HandObj);
    lesson::Hide(tutorial3Instruction1TxtObj);
    // Input and detection come back only when the overlay is gone, though the arrow may already be
    // up.
    FadeOverlay(0.0f).OnComplete([self] {
        if (!self) return;
        if (SpriteRenderer* overlay = self->highlightedSpriteRenderer.get())
            overlay->sceneObject()->SetActive(false);
        SetObjectDetection(true);
        self->ReleaseUserInput();
    });
}

}  // namespace peekaro
