#pragma once
// The main menu's controller: brings the menu up behind the loading screen, starts the panels in
// their fixed order, keeps the coin balance on screen and forwards open and close requests to
// the panels. Panels this build does not have yet (challenges, tab bar) are left empty and
// skipped.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class LevelSelection;
class PremiumLevelSelection;
class Store;
class SettingsPanel;
class AchievementPanel;
class DailyRewards;
namespace ui {
class Text;
class Button;
}  // namespace ui

class MainMenuManager : public Component {
  public:
    const char* TypeName() const override { return "MainMenuManager"; }

    static inline Ref<MainMenuManager> Instance;
    // The update prompt was shown during this run.
    static inline bool isShown = false;

    Ref<SceneObject> updatePanel;
    int currentVersion = 1;
    Ref<LevelSelection> levelSelectionScript;
    Ref<PremiumLevelSelection> premiumLevelSelectionScript;
    Ref<Store> storeScript;
    Ref<SettingsPanel> settingspanelScript;
    Ref<AchievementPanel> achievementPanelScript;
    Ref<DailyRewards> dailyRewardsScript;
    Ref<ui::Text> coinsTxt;
    GameEvent onCoinsUpdateEvent;
    // The back controls of the menu's panels, topmost first: Escape (and the device's back key)
    // presses the first one that is on screen.
    std::vector<Ref<ui::Button>> backButtons;

    // The balance into coinsTxt, with a leading "0" up to 9 (00, 05, 10, 250).
    void UpdateCoins();
    void UpdateAllPanelsCoins();
    // Adds 5000 to the balance.
    void IncrementCoins();
    void OpenFirstPanel();
    // A rewarded video that leaves 10 seconds until the next bolt; "no video available" when
    // none is ready.
    void ShowRewardedVideoToSpeedUp();
    // Hides the update prompt and opens this application's page in the platform store.
    void UpdateNow();

    // The store page address is this prefix followed by the package identifier.
    static inline std::string storeAddressPrefix = "https://play.google.com/store/apps/details?id=";
    static inline std::string packageIdentifier = "com.peekaro.game";

    void OpenLevelSelection();
    void CloseLevelSelection();
    void OpenStorePanel();
    void CloseStorePanel();
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void OpenPremiumLevelSelection();
    void ClosePremiumLevelSelection();
    void OpenAchievementPanel();
    void CloseAchievementPanel();
    void OpenDailyRewardsPanel();
    void CloseDailyRewards();

    // Presses the back control of the topmost open panel; false when none is open.
    bool PressBack();
    bool isStarted() const { return started_; }

    static std::string CoinsCaption(int balance);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine StartSequence();
    bool started_ = false;
};

}  // namespace peekaro
