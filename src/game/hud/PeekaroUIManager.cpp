// The gameplay screen's frame: start-up, level name, pause and new-area panels, play-time
// interstitials and the back key.

#include "game/hud/PeekaroUIManager.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/menu/LoadScene.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/play/PowerUpsManager.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

namespace {

// Takes a pointer to member so the source is looked up only after the sound manager is known to
// exist; without a manager the call is silent.
void PlaySound(Ref<AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioSource(sound->*source);
}

}  // namespace

void PeekaroUIManager::Awake() {
    // A second manager waking while the first is still referenced does not replace it, so callers
    // of Instance keep reaching the same screen.
    if (!Instance) Instance = this;
}

void PeekaroUIManager::Start() {
    // The fallback name is used only when the key is absent. A stored empty name counts as present
    // and is shown as it is.
    if (levelNameOnBottomBar)
        levelNameOnBottomBar->SetText(Prefs::HasKey("LevelName") ? Prefs::GetString("LevelName", "")
                                                                 : std::string("Rural Island"));
    SetPowerUpBtnsListeners();
    // Hide has to come before show: in the reverse order the screen would start with its banner
    // hidden.
    Orvo_AdsManager::HideBanner();
    Orvo_AdsManager::ShowBanner();
    // The counters follow the power-up manager's change notification, as a scene binding would.
    if (PowerUpsManager* manager = PowerUpsManager::Instance.get()) {
        // The power-up manager holds this listener, so it captures a Ref instead of a bare this
        // and does nothing once the Ref tests empty.
        Ref<PeekaroUIManager> self(this);
        manager->onPowerUpValueChange.AddListener([self] {
            if (self) self->UpdatePowerUpsCounter();
        });
    }
    // The listener reacts only to later changes, so the first values are written here. This also
    // runs without a power-up manager, when the counts fall back to the default in PowerUpCount.
    UpdatePowerUpsCounter();
}

void PeekaroUIManager::Update() {
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) BackPressed();
    if (coinsValue) {
        const int total = SaveSystem::TotalCoins();
        // The text is rebuilt only when the total differs from the last one shown. shownCoins_
        // starts at -1, so even a balance of 0 is written on the first pass: 0 differs from -1 and
        // sets "0", and the next frame finds 0 equal to 0 and leaves the text alone.
        if (total != shownCoins_) {
            shownCoins_ = total;
            coinsValue->SetText(std::to_string(total));
        }
    }
}

void PeekaroUIManager::OnDisable() {
    // Ends tweens tied to the two buttons' transforms, so none goes on moving a button after this
    // component is disabled.
    if (searchPowerBtn) tween::Kill(searchPowerBtn->transform());
    if (navigatePowerBtn) tween::Kill(navigatePowerBtn->transform());
}

void PeekaroUIManager::BackPressed() {
    // Entries are stored bottom to top, so the walk runs backwards to meet the topmost open panel
    // first. With entries 0 and 2 open, entry 2 takes the key and entry 0 stays untouched until
    // the next press.
    for (auto it = backControls.rbegin(); it != backControls.rend(); ++it) {
        if (!it->panel || !it->panel->activeInHierarchy()) continue;
        // An open panel without a button still uses up the key: the return below keeps the press
        // from reaching a panel underneath or the pause button.
        if (it->button) it->button->Press();
        return;
    }
    PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
    // Once the level is completed or failed, the key no longer opens the pause panel. The result
    // panels can still answer it if they are in backControls, because that walk comes first.
    if (manager && (manager->isGameCompleted || manager->isGameFail)) return;
    // The key can pause only while the pause button itself is on screen, so hiding that button
    // also turns off pausing by key.
    if (!pauseBtnObj || !pauseBtnObj->activeInHierarchy()) return;
    // Pressing the real button runs whatever is attached to it, as a tap would; the direct call
    // serves only a pause object that carries no Button.
    if (auto* button = pauseBtnObj->GetComponent<ui::Button>())
        button->Press();
    else
        PauseButtonPressed();
}

void PeekaroUIManager::PauseButtonPressed() {
    // The flag is set before the event is raised, so listeners already see the game as paused. The
    // panel opens last, after they have run.
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGamePause = true;
    if (onPauseButtonClickEvent.ListenerCount() > 0) onPauseButtonClickEvent.Invoke();
    if (pausePanel) pausePanel->SetActive(true);
}

void PeekaroUIManager::PausePanelBackButton() {
    // Mirrors PauseButtonPressed: the flag is cleared first, so listeners see a running game, and
    // the panel is still open while they run.
    if (PeekaroGameManager* manager = PeekaroGameManager::Instance.get())
        manager->isGamePause = false;
    if (onPausePanelBackButtonClickEvent.ListenerCount() > 0)
        onPausePanelBackButtonClickEvent.Invoke();
    if (pausePanel) pausePanel->SetActive(false);
}

void PeekaroUIManager::PausePanelHomeButton() {
    if (LoadScene* loader = LoadScene::Instance.get()) {
        // The loader supplies the routine, but this component runs it. Control returns here at
        // once, and the return below keeps the direct load from starting as well.
        StartRoutine(loader->LoadSceneWithParameter("MainMenu"));
        return;
    }
    // Without the loading screen the player must still get home.
    log::Warning("PausePanelHomeButton: LoadScene.Instance == null; loading MainMenu directly");
    // Single mode replaces the open scenes instead of adding the menu to them.
    Engine::Current().scenes().LoadSceneAsync("MainMenu", LoadSceneMode::Single);
}

void PeekaroUIManager::OpenUnlockNewAreaPanel() {
    PlaySound(&SoundManager::instructionsPopUp);
    if (unlockNewAreaPanel) unlockNewAreaPanel->SetActive(true);
}

void PeekaroUIManager::UnlockNewAreaPlayBtn() {
    // Closed before the level is checked, so the panel goes away even when there is no level to
    // unlock an area in.
    if (unlockNewAreaPanel) unlockNewAreaPanel->SetActive(false);
    PlaySound(&SoundManager::playBtnSFX);
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    // The routine below is started on the level, not on this screen, so the level has to be
    // present and active to run it.
    if (!level || !level->isActiveAndEnabled()) return;
    Ref<PeekaroLevel> levelRef(level);
    // The level's routine decides when the callback runs, so the callback tests its Ref again and
    // reads the area index at that moment, not at the time of the press.
    level->StartRoutine(level->UnlockNewAreaRoutine([levelRef] {
        if (!levelRef) return;
        const int c = levelRef->currentSearchAreaIndex;
        // Guards the index at both ends: with 3 areas, 0 to 2 pass, while -1 and 3 play nothing.
        // The size is cast to int so that a negative index is not turned into a huge unsigned
        // number by the comparison.
        if (c >= 0 && c < static_cast<int>(levelRef->searchAreaList.size()))
            if (Animator* animator = levelRef->searchAreaList[c].unlockAreaAnimator.get())
                animator->Play("AreaUnlock");
    }));
}

// Declining starts no unlock routine. It only hides the object that carries the current area's
// unlock animator and closes the panel.
void PeekaroUIManager::UnlockNewAreaNoThanksBtn() {
    PlaySound(&SoundManager::closeBtnSFX);
    if (PeekaroLevel* level = PeekaroLevel::Instance.get()) {
        const int c = level->currentSearchAreaIndex;
        // The same bounds as in UnlockNewAreaPlayBtn: an index outside the list hides nothing, and
        // the panel still closes.
        if (c >= 0 && c < static_cast<int>(level->searchAreaList.size()))
            if (Animator* animator = level->searchAreaList[c].unlockAreaAnimator.get())
                animator->sceneObject()->SetActive(false);
    }
    if (unlockNewAreaPanel) unlockNewAreaPanel->SetActive(false);
}

void PeekaroUIManager::ShowInterStitialAd() {
    StartRoutine(ShowInterstitialAdRoutine());
}

// Runs the same routine as ShowInterStitialAd; both are registered as operations, so each name can
// be bound separately.
void PeekaroUIManager::OnAdsPanalOpenClose() {
    StartRoutine(ShowInterstitialAdRoutine());
}

Routine PeekaroUIManager::ShowInterstitialAdRoutine() {
    Orvo_AdsManager::ShowInterstitial(AD_Placeholders::useGameplayInterstitial, false);
    if (AdsRemoteValues::HasManager()) {
        log::Info("Pause add call");
        Orvo_AdsManager::ShowInterstitial(AD_Placeholders::useGameplayInterstitial, false);
    }
    // No work follows this wait. It is what makes the function a coroutine, as its Routine return
    // type requires.
    co_await NextFrame();
}

// The strings are the names by which fields and operations are found, so they are separate from
// the C++ identifiers and a rename has to consider both. The template factories, backControls,
// scrollViewItemsList and store are not registered, so code has to fill them.
PEEKARO_COMPONENT_TYPE(PeekaroUIManager, [](auto& t) {
    t.Field("scrollViewContentTrans", &PeekaroUIManager::scrollViewContentTrans)
        .Field("scrollRect", &PeekaroUIManager::scrollRect)
        .Field("totalItemsCollectedTxt", &PeekaroUIManager::totalItemsCollectedTxt)
        .Field("spawnedUIReference", &PeekaroUIManager::spawnedUIReference)
        .Field("contentOnClick", &PeekaroUIManager::contentOnClick)
        .Field("itemClickImage", &PeekaroUIManager::itemClickImage)
        .Field("itemRemainingText", &PeekaroUIManager::itemRemainingText)
        .Field("coins", &PeekaroUIManager::coins)
        .Field("coinsMoveDuration", &PeekaroUIManager::coinsMoveDuration)
        .Field("coinsAdditionValue", &PeekaroUIManager::coinsAdditionValue)
        .Field("twoXCoinsPanal", &PeekaroUIManager::twoXCoinsPanal)
        .Field("noVideoAvailableText", &PeekaroUIManager::noVideoAvailableText)
        .Field("coinsValue", &PeekaroUIManager::coinsValue)
        .Field("searchPowerBtn", &PeekaroUIManager::searchPowerBtn)
        .Field("searchPowerCountertxt", &PeekaroUIManager::searchPowerCountertxt)
        .Field("searchPowerCounterObj", &PeekaroUIManager::searchPowerCounterObj)
        .Field("searchPowerAdIconObj", &PeekaroUIManager::searchPowerAdIconObj)
        .Field("magnifierRewardedAdPanel", &PeekaroUIManager::magnifierRewardedAdPanel)
        .Field("magnifierPopAnimation", &PeekaroUIManager::magnifierPopAnimation)
        .Field("navigatePowerBtn", &PeekaroUIManager::navigatePowerBtn)
        .Field("navigationPowerCountertxt", &PeekaroUIManager::navigationPowerCountertxt)
        .Field("navigationPowerCounterObj", &PeekaroUIManager::navigationPowerCounterObj)
        .Field("navigationPowerAdIconObj", &PeekaroUIManager::navigationPowerAdIconObj)
        .Field("compassRewardedAdPanel", &PeekaroUIManager::compassRewardedAdPanel)
        .Field("compassPopAnimation", &PeekaroUIManager::compassPopAnimation)
        .Field("alertPopUpObj", &PeekaroUIManager::alertPopUpObj)
        .Field("alertPopUpText", &PeekaroUIManager::alertPopUpText)
        .Field("navigationMinDistanceToDetect", &PeekaroUIManager::navigationMinDistanceToDetect)
        .Field("levelCompletedPanel", &PeekaroUIManager::levelCompletedPanel)
        .Field("levelCompletedPanelLevelNumTxt", &PeekaroUIManager::levelCompletedPanelLevelNumTxt)
        .Field("gameplayMenuPanel", &PeekaroUIManager::gameplayMenuPanel)
        .Field("levelNameOnBottomBar", &PeekaroUIManager::levelNameOnBottomBar)
        .Field("pauseBtnObj", &PeekaroUIManager::pauseBtnObj)
        .Field("storeBtnObj", &PeekaroUIManager::storeBtnObj)
        .Field("pausePanel", &PeekaroUIManager::pausePanel)
        .Field("onPauseButtonClickEvent", &PeekaroUIManager::onPauseButtonClickEvent)
        .Field("onPausePanelBackButtonClickEvent",
               &PeekaroUIManager::onPausePanelBackButtonClickEvent)
        .Field("unlockNewAreaPanel", &PeekaroUIManager::unlockNewAreaPanel)
        .Operation("UpdatePowerUpsCounter", &PeekaroUIManager::UpdatePowerUpsCounter)
        .Operation("ScrollViewBtnClicked", &PeekaroUIManager::ScrollViewBtnClicked)
        .Operation("RewardedVideoToDoubleCoins", &PeekaroUIManager::RewardedVideoToDoubleCoins)
        .Operation("CloseTwoXCoinsPanal", &PeekaroUIManager::CloseTwoXCoinsPanal)
        .Operation("SearchBtnClicked", &PeekaroUIManager::SearchBtnClicked)
        .Operation("NavigateBtnClicked", &PeekaroUIManager::NavigateBtnClicked)
        .Operation("MagnifierRewardedAdBtn", &PeekaroUIManager::MagnifierRewardedAdBtn)
        .Operation("CompassRewardedAdBtn", &PeekaroUIManager::CompassRewardedAdBtn)
        .Operation("CloseMagnifierRewardedAdPanel",
                   &PeekaroUIManager::CloseMagnifierRewardedAdPanel)
        .Operation("CloseCompassRewardedAdPanel", &PeekaroUIManager::CloseCompassRewardedAdPanel)
        .Operation("CloseAlertPopUp", &PeekaroUIManager::CloseAlertPopUp)
        .Operation("OpenStorePanel", &PeekaroUIManager::OpenStorePanel)
        .Operation("CloseStorePanel", &PeekaroUIManager::CloseStorePanel)
        .Operation("LevelCompleted", &PeekaroUIManager::LevelCompleted)
        .Operation("CompletedPanelReturnBtn", &PeekaroUIManager::CompletedPanelReturnBtn)
        .Operation("PauseButtonPressed", &PeekaroUIManager::PauseButtonPressed)
        .Operation("PausePanelBackButton", &PeekaroUIManager::PausePanelBackButton)
        .Operation("PausePanelHomeButton", &PeekaroUIManager::PausePanelHomeButton)
        .Operation("OpenUnlockNewAreaPanel", &PeekaroUIManager::OpenUnlockNewAreaPanel)
        .Operation("UnlockNewAreaPlayBtn", &PeekaroUIManager::UnlockNewAreaPlayBtn)
        .Operation("UnlockNewAreaNoThanksBtn", &PeekaroUIManager::UnlockNewAreaNoThanksBtn)
        .Operation("ShowInterStitialAd", &PeekaroUIManager::ShowInterStitialAd)
        .Operation("OnAdsPanalOpenClose", &PeekaroUIManager::OnAdsPanalOpenClose);
});

}  // namespace peekaro
