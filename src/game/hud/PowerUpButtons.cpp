// Magnifier and compass buttons, their counters and video offers, the alert pop-up, the
// navigation arrow, store.

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/hud/HudGeometry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/Store.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PowerUpsManager.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

namespace {

int PowerUpCount(PowerUpType type) {
    // The default comes from the power-up manager, or is 5 when there is none. The count is read
    // from the save on every call, so callers get the current value and not a cached one.
    const int defaults =
        PowerUpsManager::Instance ? PowerUpsManager::Instance->defaultPowerUpValues : 5;
    return SaveSystem::GetPowerUpCounter(type, defaults);
}

void PlayRewardSound() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlayAudioSource(sound->rewardPopUpSFX);
}

// Exactly one of the two marks is on: a count of 3 shows the counter and hides the ad icon, while
// 0 or less does the reverse.
void ShowBadge(int count, const Ref<SceneObject>& counter, const Ref<SceneObject>& adIcon) {
    if (counter) counter->SetActive(count > 0);
    if (adIcon) adIcon->SetActive(count <= 0);
}

}  // namespace

// Start calls this once. Another call would add a second pair of listeners, and one tap would then
// run its action twice.
void PeekaroUIManager::SetPowerUpBtnsListeners() {
    Ref<PeekaroUIManager> self(this);
    if (searchPowerBtn)
        searchPowerBtn->onClick.AddListener([self] {
            if (!self) return;
            // Passing true makes a tap subject to the stored count. The sound follows in either
            // case, whether the tap started a use or opened the video offer.
            self->SearchBtnClicked(true);
            PlayRewardSound();
        });
    if (navigatePowerBtn)
        navigatePowerBtn->onClick.AddListener([self] {
            if (!self) return;
            self->NavigateBtnClicked(true);
            PlayRewardSound();
        });
}

void PeekaroUIManager::UpdatePowerUpsCounter() {
    // Each count is read once and used for both text and badge, so the two cannot disagree within
    // one refresh.
    const int magnifiers = PowerUpCount(PowerUpType::Magnifier);
    const int compasses = PowerUpCount(PowerUpType::Compass);
    if (searchPowerCountertxt) searchPowerCountertxt->SetText(std::to_string(magnifiers));
    if (navigationPowerCountertxt) navigationPowerCountertxt->SetText(std::to_string(compasses));
    ShowBadge(magnifiers, searchPowerCounterObj, searchPowerAdIconObj);
    ShowBadge(compasses, navigationPowerCounterObj, navigationPowerAdIconObj);
}

// Locks both buttons, not just the pressed one, so neither power-up can be tapped during the
// other's use. The caller must see that the returned function gets called, or the buttons stay
// locked; calling it twice does no harm, since it only sets them interactable again.
std::function<void()> PeekaroUIManager::LockPowerUpButtonsUntilDone() {
    if (searchPowerBtn) searchPowerBtn->interactable = false;
    if (navigatePowerBtn) navigatePowerBtn->interactable = false;
    Ref<PeekaroUIManager> self(this);
    return [self] {
        if (!self) return;
        if (self->searchPowerBtn) self->searchPowerBtn->interactable = true;
        if (self->navigatePowerBtn) self->navigatePowerBtn->interactable = true;
    };
}

void PeekaroUIManager::SearchBtnClicked(bool checkPowerUpValue) {
    log::Info("abcddd");
    // Stays empty when checkPowerUpValue is false, since nothing was locked. Calling an empty
    // std::function throws, which is why each use below tests it first.
    std::function<void()> completion;
    if (checkPowerUpValue) {
        const int count = PowerUpCount(PowerUpType::Magnifier);
        log::Info("SearchBtnClicked()");
        log::Info("PowerUpsManager.Instance.GetPowerUpCounter(PowerUpType.Magnifier)=>{}", count);
        if (count <= 0) {
            // With nothing left, the tap becomes a video offer. It returns before the lock, so the
            // buttons stay usable behind the panel.
            if (magnifierRewardedAdPanel) magnifierRewardedAdPanel->SetActive(true);
            return;
        }
        completion = LockPowerUpButtonsUntilDone();
    }
    PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    if (!manager) {
        log::Warning("SearchBtnClicked: PeekaroGameManager.Instance == null");
        // No use can start without the manager, so the lock taken above is released here.
        if (completion) completion();
        return;
    }
    // Read before the request, because afterwards a running routine could be an earlier use. Idle
    // before and idle after means nothing started, and the buttons are released below; idle before
    // and running after leaves the release to the new use.
    const bool busy = manager->SendCameraTowardsItemRoutine.IsRunning();
    manager->SearchFirstObjectAndMoveCameraTowardsIt(completion);
    // A refused use never calls the completion; the buttons come back at once instead of
    // staying dead for the rest of the level.
    if (completion && !busy && !manager->SendCameraTowardsItemRoutine.IsRunning()) completion();
}

void PeekaroUIManager::NavigateBtnClicked(bool checkPowerUpValue) {
    std::function<void()> completion;
    if (checkPowerUpValue) {
        const int count = PowerUpCount(PowerUpType::Compass);
        log::Info("NavigateBtnClicked()");
        log::Info("PowerUpsManager.Instance.GetPowerUpCounter(PowerUpType.Compass)=>{}", count);
        if (count <= 0) {
            if (compassRewardedAdPanel) compassRewardedAdPanel->SetActive(true);
            return;
        }
        completion = LockPowerUpButtonsUntilDone();
    }
    PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    if (!manager) {
        log::Warning("NavigateBtnClicked: PeekaroGameManager.Instance == null");
        if (completion) completion();
        return;
    }
    // The same before-and-after test as in SearchBtnClicked, made on the arrow's routine. It
    // relies on that routine clearing its handle when it ends.
    const bool busy = manager->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning();
    manager->NavigateNearestObject(completion);
    if (completion && !busy && !manager->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning())
        completion();
}

namespace {

void EarnByVideo(PeekaroUIManager& ui, PowerUpType type, Ref<SceneObject> offer,
                 Ref<TweenAnimation> pop) {
    if (Orvo_AdsManager::IsRewardedVideoAvailable()) {
        // The reward callback may run after this screen is gone, so it captures the type and two
        // Refs by value and never the ui reference.
        Orvo_AdsManager::ShowRewardedVideo([type, offer, pop] {
            // Counted when the reward arrives, not when the button was pressed, so a change made
            // in between is kept. A count of 0 becomes 1, written through the manager if there is
            // one and straight to the save otherwise.
            const int count = PowerUpCount(type);
            if (PowerUpsManager* manager = PowerUpsManager::Instance.get())
                manager->SetPowerUpCounter(type, count + 1);
            else
                SaveSystem::SetPowerUpCounter(type, count + 1);
            if (offer) offer->SetActive(false);
            if (pop) pop->Play();
            PlayRewardSound();
        });
        return;
    }
    // An alert that is already open keeps its present text.
    if (ui.alertPopUpObj && ui.alertPopUpObj->activeSelf()) return;
    if (ui.alertPopUpText) ui.alertPopUpText->SetText("Video Not Available");
    if (ui.alertPopUpObj) ui.alertPopUpObj->SetActive(true);
}

}  // namespace

void PeekaroUIManager::MagnifierRewardedAdBtn() {
    EarnByVideo(*this, PowerUpType::Magnifier, magnifierRewardedAdPanel, magnifierPopAnimation);
}

void PeekaroUIManager::CompassRewardedAdBtn() {
    EarnByVideo(*this, PowerUpType::Compass, compassRewardedAdPanel, compassPopAnimation);
}

void PeekaroUIManager::CloseMagnifierRewardedAdPanel() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlayAudioSource(sound->closeBtnSFX);
    if (magnifierRewardedAdPanel) magnifierRewardedAdPanel->SetActive(false);
}

void PeekaroUIManager::CloseCompassRewardedAdPanel() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlayAudioSource(sound->closeBtnSFX);
    if (compassRewardedAdPanel) compassRewardedAdPanel->SetActive(false);
}

void PeekaroUIManager::ShowAlert(const char* text) {
    // Replaces the text even while the alert is open, unlike EarnByVideo.
    if (alertPopUpText) alertPopUpText->SetText(text);
    if (alertPopUpObj) alertPopUpObj->SetActive(true);
}

void PeekaroUIManager::CloseAlertPopUp() {
    if (alertPopUpObj) alertPopUpObj->SetActive(false);
}

// Builds the arrow once, then turns it towards the target frame by frame until the object is
// collected or gone. Without a template or parent no arrow is made, but the routine still runs
// until then.
Routine PeekaroUIManager::SpawnArrowHelpUserNavigateTheObject(
    Ref<DetectableObject> detectableObject) {
    Camera* camera = Camera::main();
    SceneObject* made =
        navigationArrow && spawnedUIReference ? navigationArrow(spawnedUIReference.get()) : nullptr;
    // The raw pointers made and rect do not show whether the arrow still exists; the loop tests
    // this Ref before using either.
    Ref<SceneObject> arrow(made);
    auto* rect = made ? dynamic_cast<RectTransform*>(made->transform()) : nullptr;
    if (made) {
        made->SetActive(true);
        if (camera) {
            const Vec3 centre = camera->WorldToScreenPoint(camera->transform()->position());
            hud::PlaceAtScreenPoint(rect, {centre.x, centre.y});
        }
        made->transform()->SetLocalRotation(Quat{});
    }
    while (true) {
        // Comes first in each pass because the code below dereferences the object.
        if (!detectableObject || detectableObject->isCollected) {
            if (arrow) Destroy(arrow.get());
            // Cleared before the final wait, so a compass press during that wait does not take
            // this finished routine for a running one.
            if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
                manager->SpawnArrowHelpUserNavigateTheObjectRoutine = RoutineHandle();
            co_await EndOfFrame();
            co_return;
        }
        // Fetched again each frame, so a change of main camera is followed and a missing one only
        // skips the turn.
        camera = Camera::main();
        if (arrow && rect && camera) {
            const Vec3 target =
                camera->WorldToScreenPoint(detectableObject->transform()->position());
            const auto at = ui::RectTransformUtility::GetPivotScreenPoint(rect);
            // Without a screen point for the pivot the arrow keeps its last rotation for this
            // frame.
            if (at) {
                const Vec3 from{at->x, at->y, 0};
                const Vec3 d = target - from;
                if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > navigationMinDistanceToDetect) {
                    // The look-at turn seen on the screen plane: the arrow is drawn pointing up.
                    const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f - 90.0f;
                    // atan2 measures from the right-hand axis while the arrow's rest position is
                    // up, hence the 90 degrees taken off. A target straight above gives 90 - 90 =
                    // 0, one to the right 0 - 90 = -90, and one to the left 180 - 90 = 90.
                    made->transform()->SetLocalRotation(Quat::FromEulerZ(degrees));
                }
            }
        }
        co_await NextFrame();
    }
}

void PeekaroUIManager::OpenStorePanel() {
    if (store)
        store->Open();
    else
        log::Warning("OpenStorePanel: no store panel in this scene");
}

void PeekaroUIManager::CloseStorePanel() {
    if (store) store->Close();
    // The store writes the counts directly; the buttons show what it sold.
    UpdatePowerUpsCounter();
}

}  // namespace peekaro
