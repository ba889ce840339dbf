#pragma once
// The gameplay scene's interface manager: item list, found counter, inventory flights, coins,
// misses, power-up buttons, completion flow and panels.
//
// A flight's arrival marks its entry through PeekaroLevel::MarkFoundInItemList(object), not
// through the entry it aimed at when it started: an area unlock may rebuild the list while the
// picture is in the air, and the rebuilt list's restore has then already counted the object.
//
// Short-lived objects (list entries, flying pictures, miss markers, the navigation arrow) are
// made by the template factories below: the engine has no copy of a live object, so a template
// is the function that builds one under a given parent.
//
// The operations live in one file per share of the screen: ItemList.cpp (item list, inventory
// flights, coins, misses), PowerUpButtons.cpp (power-up buttons, video offers, the alert, the
// navigation arrow, the store), LevelCompletion.cpp (the completion flow) and
// PeekaroUIManager.cpp (start-up, the screen frame, pause and new-area panels, play-time
// interstitials, the back key). The screen's objects are built in src/game/screens/gameplay.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/hud/ScrollViewItem.h"

namespace peekaro {

class DetectableObject;
class Store;

// Builds one copy of a template under `parent` and returns its root.
using UiTemplate = std::function<SceneObject*(Transform* parent)>;

class PeekaroUIManager : public Component {
  public:
    const char* TypeName() const override { return "PeekaroUIManager"; }

    static inline Ref<PeekaroUIManager> Instance;

    // ---- Item list and inventory ----
    Ref<RectTransform> scrollViewContentTrans;
    Ref<ui::ScrollRect> scrollRect;
    UiTemplate scrollViewItemTemplate;  // its root carries a ScrollViewItem
    std::vector<Ref<ScrollViewItem>> scrollViewItemsList;
    int32_t totalItemsCollected = 0;
    int32_t totalItemsAvailableToCollect = 0;
    Ref<ui::Text> totalItemsCollectedTxt;
    UiTemplate spawnImageTrans;  // the flying picture; its root carries an Image
    Ref<RectTransform> spawnedUIReference;
    Ref<SceneObject> contentOnClick;
    Ref<ui::Image> itemClickImage;
    Ref<ui::Text> itemRemainingText;
    UiTemplate wrongClickImage;
    Ref<SceneObject> coins;
    int32_t coinsMoveDuration = 2;
    int32_t coinsAdditionValue = 100;
    Ref<SceneObject> twoXCoinsPanal;
    Ref<SceneObject> noVideoAvailableText;
    // The top bar's coin balance; shows the stored total, refreshed every frame it changes.
    Ref<ui::Text> coinsValue;

    // ---- Power-up buttons and navigation ----
    Ref<ui::Button> searchPowerBtn;
    Ref<ui::Text> searchPowerCountertxt;
    Ref<SceneObject> searchPowerCounterObj;
    Ref<SceneObject> searchPowerAdIconObj;
    Ref<SceneObject> magnifierRewardedAdPanel;
    Ref<TweenAnimation> magnifierPopAnimation;
    Ref<ui::Button> navigatePowerBtn;
    Ref<ui::Text> navigationPowerCountertxt;
    Ref<SceneObject> navigationPowerCounterObj;
    Ref<SceneObject> navigationPowerAdIconObj;
    Ref<SceneObject> compassRewardedAdPanel;
    Ref<TweenAnimation> compassPopAnimation;
    Ref<SceneObject> alertPopUpObj;
    Ref<ui::Text> alertPopUpText;
    UiTemplate navigationArrow;
    float navigationMinDistanceToDetect = 1;
    Ref<Store> store;

    // ---- Completion ----
    Ref<SceneObject> levelCompletedPanel;
    Ref<ui::Text> levelCompletedPanelLevelNumTxt;

    // ---- Screen frame and panels ----
    Ref<SceneObject> gameplayMenuPanel;
    Ref<ui::Text> levelNameOnBottomBar;
    Ref<SceneObject> pauseBtnObj;
    Ref<SceneObject> storeBtnObj;
    Ref<SceneObject> pausePanel;
    GameEvent onPauseButtonClickEvent;
    GameEvent onPausePanelBackButtonClickEvent;
    Ref<SceneObject> unlockNewAreaPanel;

    // The back key (Escape) presses the back control of the topmost open panel, else the pause
    // button. Panels are listed bottom to top, as they are drawn.
    struct BackControl {
        Ref<SceneObject> panel;
        Ref<ui::Button> button;
    };
    std::vector<BackControl> backControls;

    // Item list and inventory.
    Routine SetItemsInTheScroller();
    void UpdateTotlItemsCounterTxt();
    Routine ObjectDetected(Ref<DetectableObject> detectableObject);
    void TransferItemToTheInventory(int32_t scrollViewIndex,
                                    Ref<DetectableObject> detectableObject);
    void TransferItemToInventoryCompleted();
    void ScrollViewBtnClicked(int32_t i);
    Routine BringChildIntoView(Ref<ui::ScrollRect> instance, Ref<RectTransform> child);
    Routine CoinsDetected(Ref<DetectableObject> detectableObject);
    void TransferCoinsToTopBar(Ref<SceneObject> coinsObject,
                               Ref<DetectableObject> detectableObject);
    Routine ClickMissed(Vec2 clickPosition);
    void RewardedVideoToDoubleCoins();
    void CloseTwoXCoinsPanal();

    // Power-up buttons and navigation arrow.
    void SetPowerUpBtnsListeners();
    void UpdatePowerUpsCounter();
    void SearchBtnClicked(bool checkPowerUpValue);
    void NavigateBtnClicked(bool checkPowerUpValue);
    void MagnifierRewardedAdBtn();
    void CompassRewardedAdBtn();
    void CloseMagnifierRewardedAdPanel();
    void CloseCompassRewardedAdPanel();
    void CloseAlertPopUp();
    Routine SpawnArrowHelpUserNavigateTheObject(Ref<DetectableObject> detectableObject);
    void OpenStorePanel();
    void CloseStorePanel();

    // Completion.
    void LevelCompleted();
    Routine LevelCompletedRoutine();
    void CompletedPanelReturnBtn();

    // Screen frame and panels.
    void PauseButtonPressed();
    void PausePanelBackButton();
    void PausePanelHomeButton();
    void OpenUnlockNewAreaPanel();
    void UnlockNewAreaPlayBtn();
    void UnlockNewAreaNoThanksBtn();
    void ShowInterStitialAd();
    void OnAdsPanalOpenClose();
    Routine ShowInterstitialAdRoutine();
    // The back key's action; Update calls it when Escape or Back is pressed.
    void BackPressed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Both power-up buttons wait while a use runs; the returned call gives them back.
    std::function<void()> LockPowerUpButtonsUntilDone();
    void NoVideoAvailableSetFalse();
    void ShowAlert(const char* text);
    int shownCoins_ = -1;
};

}  // namespace peekaro
