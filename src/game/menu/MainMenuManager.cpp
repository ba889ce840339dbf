/*
 * Brings the menu up and then relays requests between the interface and the panels. Awake claims
 * Instance and decides on the update prompt; Start launches StartSequence, which initializes the
 * panels one after another behind the loader's panel, starts the music and opens the level list.
 * The balance itself lives in SaveSystem: code that changes it saves first and then calls
 * UpdateAllPanelsCoins, whose event makes UpdateCoins reread and redraw it. That listener is added
 * during StartSequence, after the panels are ready.
 */
#include "game/menu/MainMenuManager.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LoadScene.h"
#include "game/menu/PremiumLevelSelection.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/Store.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/DailyRewards.h"
#include "game/remote/RemoteConfigManager.h"
#include "game/save/SaveSystem.h"
#include "game/sound/AudioManager.h"
#include "game/timers/WorldTimeFunctionInvoker.h"

namespace peekaro {

void MainMenuManager::Awake() {
    if (!Instance) Instance = this;
    Orvo_AdsManager::ShowBanner();
    // Hidden first, so the prompt is on screen only if the version check below passes.
    if (SceneObject* panel = updatePanel.get()) panel->SetActive(false);
    // A newer published version is announced once per run.
    if (!isShown && RemoteConfigManager::Instance &&
        currentVersion < RemoteConfigManager::Instance->GetRemoteConfigIntegerValue(
                             AD_Placeholders::currentVersion)) {
        // With currentVersion 1, a remote value of 2 shows the prompt and a remote value of 1 does
        // not. The static flag outlives this component, so returning to the menu does not prompt
        // again; while no prompt has been shown, the next Awake repeats the check.
        if (SceneObject* panel = updatePanel.get()) panel->SetActive(true);
        isShown = true;
    }
}

void MainMenuManager::Start() {
    // Start only launches the sequence, which waits across frames; isStarted() tells when the menu
    // is up.
    StartRoutine(StartSequence());
}

Routine MainMenuManager::StartSequence() {
    co_await Seconds(0.1f);
    LoadScene* loader = LoadScene::Instance.get();
    // The loader's panel covers the menu while the panels below initialize.
    if (loader && loader->panelObj) loader->panelObj->SetActive(true);
    // Each Initialize is awaited, so a panel begins only after the one before it has finished.
    // Settings must be done before the music starts further down, because its Initialize applies
    // the stored sound and music flags. The premium list has no step here; it lays out its buttons
    // in its own Start.
    if (LevelSelection* list = levelSelectionScript.get()) co_await list->Initialize();
    if (Store* store = storeScript.get()) co_await store->Initialize();
    if (AchievementPanel* achievements = achievementPanelScript.get())
        co_await achievements->Initialize();
    if (DailyRewards* daily = dailyRewardsScript.get()) co_await daily->Initialize();
    if (SettingsPanel* settings = settingspanelScript.get()) co_await settings->Initialize();
    onCoinsUpdateEvent.AddListener([this] { UpdateCoins(); });
    // Lifts the pause that LoadSceneRoutine sets before a scene change; it leaves audio paused
    // after a successful load.
    AudioListener::pause = false;
    if (AudioManager* bank = AudioManager::Instance.get()) bank->PlayAudio(bank->bgMusicSFX);
    // Puts the first balance on screen, which works through the listener added above and so has to
    // follow it.
    UpdateAllPanelsCoins();
    // Looked up again because the awaits above span several frames, in which the earlier pointer
    // may have gone stale.
    loader = LoadScene::Instance.get();
    if (loader && loader->panelObj) loader->panelObj->SetActive(false);
    OpenFirstPanel();
    Orvo_AdsManager::HideBanner();
    Orvo_AdsManager::ShowBanner();
    // Set only once the panels are initialized and the first one has been asked to open.
    started_ = true;
    co_await NextFrame();
}

std::string MainMenuManager::CoinsCaption(int balance) {
    const std::string number = std::to_string(balance);
    // Pads single digits only: 7 gives "07", 10 stays "10", and a negative number such as -5 gets
    // no prefix.
    return (balance >= 0 && balance <= 9) ? "0" + number : number;
}

void MainMenuManager::UpdateCoins() {
    if (ui::Text* text = coinsTxt.get()) text->SetText(CoinsCaption(SaveSystem::TotalCoins()));
}

void MainMenuManager::UpdateAllPanelsCoins() {
    // Store also calls this after a coin purchase, so the menu's text follows spending there.
    if (onCoinsUpdateEvent.ListenerCount() > 0) onCoinsUpdateEvent.Invoke();
}

void MainMenuManager::IncrementCoins() {
    // The new balance is stored before the event fires, because UpdateCoins reads it back from
    // SaveSystem.
    SaveSystem::TotalCoins(SaveSystem::TotalCoins() + 5000);
    UpdateAllPanelsCoins();
}

void MainMenuManager::OpenFirstPanel() {
    // The tab bar arrives with the full menu; until then the level list is opened directly.
    OpenLevelSelection();
}

void MainMenuManager::ShowRewardedVideoToSpeedUp() {
    // With no video ready the request ends here and nothing is sped up.
    if (!Orvo_AdsManager::IsRewardedVideoAvailable()) {
        log::Info("no video available");
        return;
    }
    Orvo_AdsManager::ShowRewardedVideo([] {
        // The invoker is searched for when the reward arrives rather than captured beforehand, so
        // one that has gone by then is simply not found.
        if (auto* invoker = FindObjectOfType<WorldTimeFunctionInvoker>())
            invoker->SpeedupWorldTimefunction();
    });
}

void MainMenuManager::UpdateNow() {
    if (SceneObject* panel = updatePanel.get()) panel->SetActive(false);
    Device::OpenURL(storeAddressPrefix + packageIdentifier);
}

void MainMenuManager::OpenLevelSelection() {
    // This and the other open and close calls below forward to their panel and do nothing when its
    // reference is empty.
    if (LevelSelection* list = levelSelectionScript.get()) list->Open();
}
void MainMenuManager::CloseLevelSelection() {
    if (LevelSelection* list = levelSelectionScript.get()) list->Close();
}
void MainMenuManager::OpenStorePanel() {
    if (Store* store = storeScript.get()) store->Open();
}
void MainMenuManager::CloseStorePanel() {
    if (Store* store = storeScript.get()) store->Close();
}
void MainMenuManager::OpenSettingsPanel() {
    if (SettingsPanel* settings = settingspanelScript.get()) settings->Open();
}
void MainMenuManager::CloseSettingsPanel() {
    if (SettingsPanel* settings = settingspanelScript.get()) settings->Close();
}
void MainMenuManager::OpenPremiumLevelSelection() {
    if (PremiumLevelSelection* list = premiumLevelSelectionScript.get()) list->Open();
}
void MainMenuManager::ClosePremiumLevelSelection() {
    if (PremiumLevelSelection* list = premiumLevelSelectionScript.get()) list->Close();
}

void MainMenuManager::OpenAchievementPanel() {
    if (AchievementPanel* panel = achievementPanelScript.get()) panel->Open();
}
void MainMenuManager::CloseAchievementPanel() {
    if (AchievementPanel* panel = achievementPanelScript.get()) panel->Close();
}
void MainMenuManager::OpenDailyRewardsPanel() {
    if (DailyRewards* panel = dailyRewardsScript.get()) panel->Open();
}
void MainMenuManager::CloseDailyRewards() {
    if (DailyRewards* panel = dailyRewardsScript.get()) panel->Close();
}

bool MainMenuManager::PressBack() {
    for (const Ref<ui::Button>& back : backButtons) {
        ui::Button* button = back.get();
        // The list runs from topmost down, so the first active button belongs to the front panel.
        // Empty references and buttons that are not on screen are passed over.
        if (button && button->sceneObject()->activeInHierarchy()) {
            button->Press();
            // Stopping here makes one key press go back by one panel, not through several at once.
            return true;
        }
    }
    return false;
}

void MainMenuManager::Update() {
    // One test covers both keys, so PressBack runs at most once per frame even if both go down
    // together.
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) PressBack();
}

// The registered names are separate strings, so renaming a C++ member leaves the name given here
// unchanged.
PEEKARO_COMPONENT_TYPE(MainMenuManager, [](auto& t) {
    t.Field("updatePanel", &MainMenuManager::updatePanel)
        .Field("currentVersion", &MainMenuManager::currentVersion)
        .Field("levelSelectionScript", &MainMenuManager::levelSelectionScript)
        .Field("premiumLevelSelectionScript", &MainMenuManager::premiumLevelSelectionScript)
        .Field("storeScript", &MainMenuManager::storeScript)
        .Field("settingspanelScript", &MainMenuManager::settingspanelScript)
        .Field("achievementPanelScript", &MainMenuManager::achievementPanelScript)
        .Field("dailyRewardsScript", &MainMenuManager::dailyRewardsScript)
        .Field("coinsTxt", &MainMenuManager::coinsTxt)
        .Field("onCoinsUpdateEvent", &MainMenuManager::onCoinsUpdateEvent)
        .Operation("UpdateCoins", &MainMenuManager::UpdateCoins)
        .Operation("IncrementCoins", &MainMenuManager::IncrementCoins)
        .Operation("ShowRewardedVideoToSpeedUp", &MainMenuManager::ShowRewardedVideoToSpeedUp)
        .Operation("UpdateNow", &MainMenuManager::UpdateNow)
        .Operation("OpenLevelSelection", &MainMenuManager::OpenLevelSelection)
        .Operation("CloseLevelSelection", &MainMenuManager::CloseLevelSelection)
        .Operation("OpenStorePanel", &MainMenuManager::OpenStorePanel)
        .Operation("CloseStorePanel", &MainMenuManager::CloseStorePanel)
        .Operation("OpenSettingsPanel", &MainMenuManager::OpenSettingsPanel)
        .Operation("CloseSettingsPanel", &MainMenuManager::CloseSettingsPanel)
        .Operation("OpenPremiumLevelSelection", &MainMenuManager::OpenPremiumLevelSelection)
        .Operation("ClosePremiumLevelSelection", &MainMenuManager::ClosePremiumLevelSelection)
        .Operation("OpenAchievementPanel", &MainMenuManager::OpenAchievementPanel)
        .Operation("CloseAchievementPanel", &MainMenuManager::CloseAchievementPanel)
        .Operation("OpenDailyRewardsPanel", &MainMenuManager::OpenDailyRewardsPanel)
        .Operation("CloseDailyRewards", &MainMenuManager::CloseDailyRewards);
});

}  // namespace peekaro
