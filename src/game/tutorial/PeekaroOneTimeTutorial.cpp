// The sequencer, the click-object and find-from-list lessons, and the input hold.

#include "game/tutorial/PeekaroOneTimeTutorial.h"

#include "engine/core/Transform.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/CameraClamp.h"
#include "game/play/DetectableObject.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/save/SaveSystem.h"
#include "game/tutorial/LessonSteps.h"

namespace peekaro {

Ref<PeekaroOneTimeTutorial> PeekaroOneTimeTutorial::Instance;

namespace {

SceneObject* ObjectOf(const Ref<ui::Button>& button) {
    return button ? button->sceneObject() : nullptr;
}

// Accepts null, so callers can pass optional screen elements without testing them first.
void SetShown(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// What the sequencer hides for its lessons, as it was, so that the end of the tutorial puts
// back exactly that (a store button the screen hides for want of a store stays hidden).
struct ButtonsShown {
    bool pause = false, store = false, magnifier = false, compass = false;

    static ButtonsShown Of(const PeekaroUIManager& ui) {
        // Reads the object's own switch, not its state in the hierarchy, so a button under a
        // hidden panel is still recorded as shown.
        auto shown = [](const SceneObject* o) { return o && o->activeSelf(); };
        return {shown(ui.pauseBtnObj.get()), shown(ui.storeBtnObj.get()),
                shown(ObjectOf(ui.searchPowerBtn)), shown(ObjectOf(ui.navigatePowerBtn))};
    }
    void RestoreOn(PeekaroUIManager& ui) const {
        SetShown(ui.pauseBtnObj.get(), pause);
        SetShown(ui.storeBtnObj.get(), store);
        // A lesson left out (its flag was set) did not show its button again.
        SetShown(ObjectOf(ui.searchPowerBtn), magnifier);
        SetShown(ObjectOf(ui.navigatePowerBtn), compass);
    }
};

}  // namespace

void PeekaroOneTimeTutorial::Awake() {
    // The first instance to wake keeps the role; a later one does not replace it.
    if (!Instance) Instance = this;
}

void PeekaroOneTimeTutorial::Start() {
    StartRoutine(TutorialSequence());
}

void PeekaroOneTimeTutorial::OnDestroy() {
    // Takes the listener off the object, which may outlive this component.
    StopListeningToCurrentObject();
}

// Runs the lessons strictly one after another, each skipped when its saved flag is set. The button
// states are taken before anything is hidden, because RestoreOn can only put back what was
// recorded here.
Routine PeekaroOneTimeTutorial::TutorialSequence() {
    ButtonsShown before;
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) {
        before = ButtonsShown::Of(*ui);
        SetShown(ui->pauseBtnObj.get(), false);
        SetShown(ui->storeBtnObj.get(), false);
    } else {
        log::Warning("PeekaroOneTimeTutorial: no PeekaroUIManager in the scene");
    }
    if (!SaveSystem::FirstTimeClickObjTutorialCompleted()) co_await ClickObjectTutorial();
    if (!SaveSystem::FirstTimeMagnifierPowerTutorialCompleted()) co_await MagnifierTutorial();
    if (!SaveSystem::FirstTimeCompassPowerTutorialCompleted()) {
        co_await CompassTutorial();
        // One more try if the first pass ended without setting the flag; after the second the
        // sequence goes on either way.
        if (!SaveSystem::FirstTimeCompassPowerTutorialCompleted()) co_await CompassTutorial();
    }
    if (!SaveSystem::FindItemsFromListTutorialCompleted())
        co_await FindAllTheItemsToCompleteTutorial();
    // Looked up again, since the manager found at the start may be gone after the long waits.
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) before.RestoreOn(*ui);
    sceneObject()->SetActive(false);
}

// Teaches the listed objects in turn. The saved flag is set in OnTaskComplete after each find, so
// leaving after the first object skips this lesson next time. An empty list ends at once and
// leaves the flag unset.
Routine PeekaroOneTimeTutorial::ClickObjectTutorial() {
    log::Info("FirstTutorial=>Started");
    for (size_t i = 0; i < detectableObjectToClickList.size(); ++i) {
        Ref<DetectableObject> d = detectableObjectToClickList[i];
        // Objects that are gone or inactive are passed over, as the player could not find them.
        if (!d || !d->sceneObject()->activeInHierarchy()) {
            co_await NextFrame();
            continue;
        }
        // Cleared before the lesson starts: the object can be found during its waits, and clearing
        // later would lose that find and leave the wait below without an end.
        isTutorialComplete = false;
        currentDetectableObject = d;
        co_await StartClickOnObjectTutorial();
        co_await Seconds(2);
        // Set at the end of the fade that OnTaskComplete starts, so the praise text appears on an
        // undimmed screen.
        const Until found([this] { return isTutorialComplete; });
        co_await found;
        lesson::Show(tutorial1Instruction2TxtObj);
        co_await Seconds(2);
        lesson::ShrinkAndHide(tutorial1Instruction2TxtObj);
        lesson::PlaySound(&SoundManager::instructionsPopDown);
        co_await Seconds(2);
        co_await NextFrame();
    }
    log::Info("FirstTutorial=>Completed");
}

// Prepares one object: hides the play controls, listens for its collection, hangs the overlay on
// it, then flies the camera there and dims the level. The find can come at any point, so
// clickObjectFound_ is tested again after the long waits.
Routine PeekaroOneTimeTutorial::StartClickOnObjectTutorial() {
    Ref<DetectableObject> d = currentDetectableObject;
    if (!d) co_return;
    if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get()) {
        SetShown(ui->gameplayMenuPanel.get(), false);
        SetShown(ObjectOf(ui->navigatePowerBtn), false);
        SetShown(ObjectOf(ui->searchPowerBtn), false);
    }
    // Drops a listener left from an earlier object before listenedObject_ is overwritten;
    // afterwards its registration could no longer be removed.
    StopListeningToCurrentObject();
    clickObjectFound_ = false;
    // The callback holds a reference that it tests, because a raw `this` could dangle if the
    // component went first.
    Ref<PeekaroOneTimeTutorial> self(this);
    listenedObject_ = d;
    taskListener_ = d->onCollectionComplete.AddListener([self] {
        if (self) self->OnTaskComplete();
    });

    ShowOverlay();
    // The hole goes on the highlight ring, so it has the ring's size and follows its pulse.
    Transform* ring = d->circleImage ? d->circleImage.get() : d->transform();
    // A ring that already has a mask keeps that mask and its sprite; circleSprite goes only on a
    // newly added one.
    if (!ring->sceneObject()->GetComponent<SpriteMask>())
        ring->sceneObject()->AddComponent<SpriteMask>()->sprite = circleSprite;
    HangOverlayOn(ring);

    if (Camera* cam = Camera::main()) {
        // Both stay off until ReleaseUserInput at the end of the find. Object detection is left
        // alone, since the player must be able to find the object.
        if (auto* pan = cam->GetComponent<PanCameraController>()) pan->SetEnabled(false);
        if (auto* clamp = cam->GetComponent<CameraClamp>()) clamp->SetEnabled(false);
    }
    co_await Seconds(4);

    // The player may have found it already, before the camera came to it; the lesson of this
    // object is then over and nothing is dimmed or pointed at.
    if (clickObjectFound_ || !d || !d->sceneObject()->activeInHierarchy()) co_return;
    d->AnimateForSearching();
    if (PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
        gm && gm->isActiveAndEnabled()) {
        // The flight runs as the game manager's routine, and this lesson waits for it to end.
        RoutineHandle flight =
            gm->StartRoutine(gm->SendCameraTowardsItem(Ref<Transform>(d->transform()), nullptr));
        co_await flight;
    } else {
        log::Warning("PeekaroOneTimeTutorial: no PeekaroGameManager; the camera stays");
    }
    // The object may have been found during the flight; dimming now would work against the
    // fade-out already started.
    if (!clickObjectFound_) co_await TutorialAnimation();
    co_await NextFrame();
}

Routine PeekaroOneTimeTutorial::TutorialAnimation() {
    if (Camera* cam = Camera::main())
        if (auto* pinch = cam->GetComponent<PinchZoomCameraController>()) pinch->SetEnabled(false);
    Ref<PeekaroOneTimeTutorial> self(this);
    // Fades in from fully clear. The hand and text wait for the end of the fade, while this
    // routine itself returns after one frame.
    FadeOverlay(kOverlayAlpha, 0.0f).OnComplete([self] {
        // Found while the level was dimming: the find's own fade-out has the screen now.
        if (!self || self->clickObjectFound_) return;
        lesson::Show(self->tutorial1UIParentObj);
        lesson::Show(self->tutorial1HandObj);
        lesson::Show(self->tutorial1Instruction1TxtObj);
    });
    co_await NextFrame();
}

void PeekaroOneTimeTutorial::OnTaskComplete() {
    // Set before anything else, because the callbacks and waits of the running lesson read it to
    // know that they must stop.
    clickObjectFound_ = true;
    // Moves the overlay off the found object and under this component, so it does not vanish
    // together with the object before the fade-out ends.
    HangOverlayOn(transform());
    StopListeningToCurrentObject();
    Ref<PeekaroOneTimeTutorial> self(this);
    // The closing steps hang on this fade: the hints leave as it starts, and the controls and
    // input return when it ends.
    FadeOverlay(0.0f)
        .OnStart([self] {
            if (!self) return;
            lesson::ShrinkAndHide(self->tutorial1Instruction1TxtObj);
            lesson::Hide(self->tutorial1HandObj);
            lesson::PlaySound(&SoundManager::instructionsPopDown);
        })
        .OnComplete([self] {
            if (!self) return;
            if (SpriteRenderer* overlay = self->highlightedSpriteRenderer.get()) {
                overlay->sceneObject()->SetActive(false);
                tween::Kill(overlay);
            }
            if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get())
                SetShown(ui->gameplayMenuPanel.get(), true);
            // Releases the wait in ClickObjectTutorial, which then shows the praise text.
            self->isTutorialComplete = true;
            self->ReleaseUserInput();
            SaveSystem::FirstTimeClickObjTutorialCompleted(true);
        });
}

// Tells whether a panel listed in backControls is visible. Without an interface manager the answer
// is false, so a wait on it ends instead of hanging.
bool PeekaroOneTimeTutorial::InterfacePanelOpen() {
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (!ui) return false;
    for (const auto& control : ui->backControls)
        if (control.panel && control.panel->activeInHierarchy()) return true;
    return false;
}

Routine PeekaroOneTimeTutorial::FindAllTheItemsToCompleteTutorial() {
    // The loop below takes any finger as the answer, so a touch meant for an open panel would end
    // the lesson.
    const Until panelsClosed([] { return !InterfacePanelOpen(); });
    co_await panelsClosed;
    lesson::Show(tutorial4UIParentObj);
    ShowOverlay();
    // Keeps the touch that ends the lesson from also moving the camera or picking up an object.
    HoldUserInput();
    Ref<PeekaroOneTimeTutorial> self(this);
    FadeOverlay(kOverlayAlpha).OnComplete([self] {
        if (!self) return;
        lesson::Show(self->tutorial4Instruction1TxtObj);
        lesson::Show(self->tutorial4Arrow);
    });
    co_await Seconds(2);
    // Any finger on the screen, also one that was put down before the wait ended.
    while (touchCheckStopper) {
        if (Input::touchCount() == 0) {
            co_await NextFrame();
            continue;
        }
        // Saved at the touch itself, not after the fade, so closing the application during the
        // fade does not bring the lesson back.
        SaveSystem::FindItemsFromListTutorialCompleted(true);
        lesson::Hide(tutorial4Instruction1TxtObj);
        touchCheckStopper = false;
    }
    // Control returns at once; the overlay goes on fading and is hidden by its callback.
    ReleaseUserInput();
    FadeOverlay(0.0f).OnComplete([self] {
        if (self && self->highlightedSpriteRenderer)
            self->highlightedSpriteRenderer->sceneObject()->SetActive(false);
    });
    co_await NextFrame();
}

namespace {

// Sets each part on its own and skips those that are absent. Earlier states are not remembered:
// turning input on enables a controller even if it was off before the hold.
void SetUserInput(bool on) {
    if (Camera* cam = Camera::main()) {
        if (auto* pan = cam->GetComponent<PanCameraController>()) pan->SetEnabled(on);
        if (auto* pinch = cam->GetComponent<PinchZoomCameraController>()) pinch->SetEnabled(on);
        if (auto* clamp = cam->GetComponent<CameraClamp>()) clamp->SetEnabled(on);
    }
    if (ObjectsDetectorManager* detector = ObjectsDetectorManager::Instance.get())
        detector->useObjectDetection = on;
}

}  // namespace

void PeekaroOneTimeTutorial::HoldUserInput() {
    SetUserInput(false);
}

// Also ends the click lesson, which does not call HoldUserInput but turns the pan, clamp and pinch
// controllers off at separate moments.
void PeekaroOneTimeTutorial::ReleaseUserInput() {
    SetUserInput(true);
}

void PeekaroOneTimeTutorial::HangOverlayOn(Transform* parent) {
    SpriteRenderer* overlay = highlightedSpriteRenderer.get();
    if (!overlay || !parent) return;
    Transform* t = overlay->transform();
    t->SetParent(parent, false);
    // Centres the overlay on its new parent; a leftover offset would put the hole beside the
    // object.
    t->SetLocalPosition({0, 0, 0});
    // Upright whatever the object's turn: the cut overlay's bands then meet without seams.
    t->SetRotation(Quat{});
}

void PeekaroOneTimeTutorial::ShowOverlay() {
    if (SpriteRenderer* overlay = highlightedSpriteRenderer.get())
        overlay->sceneObject()->SetActive(true);
}

// Returns a running tween in either case, so callers can chain OnStart and OnComplete without
// testing for an overlay.
Tween PeekaroOneTimeTutorial::FadeOverlay(float alpha, float from) {
    SpriteRenderer* overlay = highlightedSpriteRenderer.get();
    if (!overlay) {
        // Without an overlay the lesson still runs; its end steps hang on the fade's callbacks.
        Tween t = tween::Float(this, 0.0f, 1.0f, kFadeSeconds, [](float) {});
        return t;
    }
    Tween t = tween::Fade(overlay, alpha, kFadeSeconds);
    // A negative `from` means no set starting value; zero is a real one and starts the fade fully
    // clear.
    if (from >= 0) t.SetFrom(from);
    return t;
}

void PeekaroOneTimeTutorial::StopListeningToCurrentObject() {
    if (DetectableObject* d = listenedObject_.get())
        d->onCollectionComplete.RemoveListener(taskListener_);
    // Clearing both makes a repeated call do nothing, which matters because a find, the next
    // object and OnDestroy each call this.
    listenedObject_ = Ref<DetectableObject>();
    taskListener_ = 0;
}

}  // namespace peekaro
