/*
 * Runs two things for a screen: a one-time ad request in ScreenStart and a repeating idle routine
 * driven by Update. Update starts the routine whenever none is running and stops it on a touch, so
 * each touch restarts the wait from zero. updateCorotine is the link between them and must be
 * reset whenever the routine is stopped or finishes. The stored "Paused" value outlives the
 * component, and entering the main menu clears it.
 */
#include "game/ads/ScreenAdsHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {

namespace {
using P = AD_Placeholders;
}  // namespace

bool ScreenAdsHandler::IdleAdsOn() {
    return AdsRemoteValues::HasManager() && AdsRemoteValues::GetBool(P::tenSecondsAds) &&
           Prefs::GetInt("Paused", 0) != 1;
}

void ScreenAdsHandler::Start() {
    started_ = true;
    ScreenStart();
}

void ScreenAdsHandler::StopIdle() {
    if (updateCorotine) StopRoutine(updateCorotine);
    updateCorotine.Reset();
}

void ScreenAdsHandler::HideTimerText() {
    if (timerText) timerText->sceneObject()->SetActive(false);
}

void ScreenAdsHandler::ScreenStart() {
    StopIdle();
    HideTimerText();
    dontTouchTime = 10;
    if (AdsRemoteValues::HasManager()) {
        const int32_t remote = AdsRemoteValues::GetInt(P::dontTouchTime);
        // Only remote values of 11 or more are taken; 10 or less, including 0, keeps the default.
        // The wait of dontTouchTime - 3 in IdleRoutine is thus at least 7 seconds. A remote 15
        // gives 12 silent seconds and 3 of countdown.
        if (remote >= 11) dontTouchTime = remote;
    }
    switch (screenName) {
        case ::peekaro::screenName::mainMenu:
            Prefs::SetInt("Paused", 0);
            Time::SetTimeScale(1);
            // The first main menu start shows no interstitial. The flag is stored five seconds
            // later, so leaving sooner may keep the next start counting as the first.
            if (Prefs::GetInt("FirstTimeOpen", 0) == 1)
                Orvo_AdsManager::ShowInterstitial(P::MainMenuInterstitial, false);
            else
                StartRoutine(RememberFirstOpen());
            break;
        case ::peekaro::screenName::modeSelection:
            Orvo_AdsManager::ShowInterstitial(P::modeSelectionInterstitial, false);
            Orvo_AdsManager::ShowBanner();
            break;
        case ::peekaro::screenName::levelSelection:
            Orvo_AdsManager::ShowInterstitial(P::levelSelectionInterstitial, false);
            Orvo_AdsManager::ShowBanner();
            break;
        case ::peekaro::screenName::gamePlay:
            Orvo_AdsManager::ShowInterstitial(P::GamePlayInterstitial, false);
            break;
    }
}

Routine ScreenAdsHandler::RememberFirstOpen() {
    co_await Seconds(5.0f);
    Prefs::SetInt("FirstTimeOpen", 1);
}

void ScreenAdsHandler::Update() {
    if (!IdleAdsOn()) return;
    if (Input::touchCount() > 0) {
        StopIdle();
        HideTimerText();
        return;
    }
    if (!updateCorotine || !updateCorotine.IsRunning()) {
        log::Info("updatePlay");
        updateCorotine = StartRoutine(IdleRoutine());
    }
}

Routine ScreenAdsHandler::IdleRoutine() {
    if (!IdleAdsOn()) co_return;
    co_await Seconds(static_cast<float>(dontTouchTime - 3));
    // With nothing loaded the countdown is skipped and the full wait begins again, so no ad is
    // announced that cannot be shown.
    if (!Orvo_AdsManager::IsInterstitialLoaded()) {
        // Started in this routine's place; this one ends at its next step.
        updateCorotine = StartRoutine(IdleRoutine());
        co_return;
    }
    if (timerText) {
        timerText->SetText("AD WILL PLAY IN 3 SECONDS");
        timerText->sceneObject()->SetActive(true);
    }
    co_await Seconds(1.0f);
    if (timerText) timerText->SetText("AD WILL PLAY IN 2 SECONDS");
    co_await Seconds(1.0f);
    if (timerText) timerText->SetText("AD WILL PLAY IN 1 SECONDS");
    co_await Seconds(1.0f);
    HideTimerText();
    playerInterstaitial();
}

void ScreenAdsHandler::NextBtnOnLevelSelection() {
    screenName = ::peekaro::screenName::levelSelection;
    ScreenStart();
}

void ScreenAdsHandler::BackBtnOnLevelSelection() {
    screenName = ::peekaro::screenName::modeSelection;
    ScreenStart();
}

// Must stop the routine itself: once "Paused" is 1, Update returns before its touch check and
// would leave a running countdown alone.
void ScreenAdsHandler::PauseGameTenSecAd() {
    Prefs::SetInt("Paused", 1);
    HideTimerText();
    StopIdle();
}

void ScreenAdsHandler::resumeTenSecAds() {
    Prefs::SetInt("Paused", 0);
}

void ScreenAdsHandler::playerInterstaitial() {
    // Tested again because "Paused" may have been set since the routine began.
    if (Prefs::GetInt("Paused", 0) != 1) Orvo_AdsManager::ShowInterstitial(P::tenSecondsAds, false);
    // Runs inside the idle routine: stopping it here ends it at once, so forget it instead.
    updateCorotine.Reset();
    HideTimerText();
}

}  // namespace peekaro
