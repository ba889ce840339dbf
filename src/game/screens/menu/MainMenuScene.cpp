/*
 * Assembles the menu scene in code: camera, canvas, backdrop, manager, then the panels one after
 * another. The order of the calls matters, because siblings built later are drawn over earlier
 * ones and some steps use what an earlier one made. MainMenuManager is the meeting point: each
 * builder receives it, and the scripts, the coin text and the back buttons are stored in it. It
 * therefore has to exist before the first panel.
 */
#include "game/screens/menu/MainMenuScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/Store.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ads/ScreenAds.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"
#include "game/screens/menu/RewardPanels.h"
#include "game/sound/SoundBankBuilder.h"

namespace peekaro {

using namespace menuart;
using namespace screens::menu;

void BuildMainMenuScene(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Hex("#3a7bd5");

    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Menu canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();

    ui::Image* backdrop = Picture(scene, "Backdrop", root, kStretch, {0, 0}, {0, 0}, "bg:meadow");
    // The backdrop fills the canvas at any screen shape, at the cost of stretching the picture.
    backdrop->preserveAspect = false;
    Picture(scene, "Sky tint", root, kStretch, {0, 0}, {0, 0}, "shape:gradient:#1b2a6b99:#3a7bd533")
        ->preserveAspect = false;

    SceneObject* managerObject = scene.CreateObject("Main menu");
    auto* manager = managerObject->AddComponent<MainMenuManager>();
    AddMenuSoundBank(scene);

    // The returned panel is needed again further down, where BuildRewardPanels puts its entry
    // buttons on it.
    RectTransform* listRt = LevelSelectionPanel(scene, root, managerObject, manager);

    TopBar(scene, root, manager);
    BottomBar(scene, root, manager);
    // Found by object name, so TopBar must have run before this and must keep calling that object
    // "Coin count".
    manager->coinsTxt = scene.FindObject("Coin count")->GetComponent<ui::Text>();

    ui::Button* premiumClose = PremiumPanel(scene, root, managerObject, manager);

    ui::Button* storeClose = nullptr;
    ui::Button* noticeOk = nullptr;
    manager->storeScript = StorePanel(scene, root, manager, storeClose, noticeOk);
    ui::Button* settingsClose = nullptr;
    manager->settingspanelScript = SettingsSheet(scene, root, manager, settingsClose);
    // Achievements, daily rewards and the reward pop-up (screens/menu/), over the other panels.
    std::vector<Ref<ui::Button>> rewardBacks = BuildRewardPanels(scene, root, listRt, manager);
    // Topmost first: the notice opens over the store, so its OK button comes before the store's
    // close. The reward controls then go in front of these four, as their panels lie over the
    // others.
    manager->backButtons = {noticeOk, storeClose, premiumClose, settingsClose};
    manager->backButtons.insert(manager->backButtons.begin(), rewardBacks.begin(),
                                rewardBacks.end());

    AddMenuScreenAds(scene);
    BuildLoadingScreen(scene, true);
}

}  // namespace peekaro
