// The level-completed flow: zoom out, confetti, an interstitial when one is loaded, the panel.

#include <string>

#include "engine/core/Time.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

namespace {

constexpr float kZoomOutSeconds = 0.5f;

// Takes a pointer to a SoundManager member instead of the source itself, so the field is read only
// after Instance is known to exist. Without a SoundManager the call does nothing.
void PlaySound(Ref<AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioSource(sound->*source);
}

}  // namespace

// Ends the level as won, once. The flag is set before the routine starts, so a second call during
// the zoom and waits returns at the check and cannot start another sequence or ad. A level already
// marked failed is not completed either.
void PeekaroUIManager::LevelCompleted() {
    PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    if (!manager) {
        log::Warning("LevelCompleted: PeekaroGameManager.Instance == null");
        return;
    }
    if (manager->isGameFail || manager->isGameCompleted) return;
    manager->isGameCompleted = true;
    StartRoutine(LevelCompletedRoutine());
}

// Runs the sequence over several seconds. The mode is copied before the first wait because the
// panel text needs it at the end, when the manager may no longer be there.
Routine PeekaroUIManager::LevelCompletedRoutine() {
    PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    const ModeType mode = manager ? manager->currentModeType : ModeType::Normal;
    if (mode == ModeType::Premium && manager)
        SaveSystem::SetPremiumLevelCompleted(ModeType::Premium, manager->currentLevelNum, 1);
    PlaySound(&SoundManager::youWindAudioSource);

    Camera* camera = Camera::main();
    // Held as a Ref because it is used across frame waits; the loop and the code after it test it
    // again before each use.
    Ref<PinchZoomCameraController> pinch(
        camera ? camera->sceneObject()->GetComponent<PinchZoomCameraController>() : nullptr);
    if (camera)
        if (auto* pan = camera->sceneObject()->GetComponent<PanCameraController>())
            pan->SetEnabled(false);
    if (pinch) {
        const float z0 = pinch->zoom;
        const float z1 = pinch->maxZoom;
        float t = 0;
        while (t < kZoomOutSeconds) {
            if (!pinch) break;
            // Linear blend from the zoom at the start to maxZoom: from 2 to 6, a t of 0.25 s gives
            // 2 + 0.5 * 4 = 4.
            pinch->SetZoom(z0 + math::Clamp01(t / kZoomOutSeconds) * (z1 - z0));
            t += Time::deltaTime();
            co_await NextFrame();
        }
        if (pinch) {
            // The loop ends once t reaches 0.5, so its last step falls short of the end value;
            // this sets it exactly. Only then is the controller disabled.
            pinch->SetZoom(pinch->maxZoom);
            pinch->SetEnabled(false);
        }
    }
    co_await Seconds(1.0f);

    if (PeekaroLevel* level = PeekaroLevel::Instance.get(); level && level->confettiParticlesObject)
        level->confettiParticlesObject->SetActive(true);
    PlaySound(&SoundManager::confettiSoundSFX);
    co_await Seconds(2.0f);

    if (Orvo_AdsManager::IsInterstitialLoaded())
        Orvo_AdsManager::ShowInterstitial(AD_Placeholders::canShowInterstitial, false);

    // The text is filled before the panel is shown, so the panel never appears with an old title.
    if (levelCompletedPanelLevelNumTxt) {
        if (mode == ModeType::Normal || mode == ModeType::Premium)
            levelCompletedPanelLevelNumTxt->SetText(Prefs::GetString("LevelName", "") +
                                                    " Complete");
        else
            levelCompletedPanelLevelNumTxt->SetText("Challenge Level Complete");
    }
    PlaySound(&SoundManager::uiPopUpSFX);
    if (levelCompletedPanel) levelCompletedPanel->SetActive(true);
    co_await NextFrame();
}

void PeekaroUIManager::CompletedPanelReturnBtn() {
    PlaySound(&SoundManager::closeBtnSFX);
    if (levelCompletedPanel) levelCompletedPanel->SetActive(false);
    PausePanelHomeButton();
}

}  // namespace peekaro
