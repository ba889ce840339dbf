/*
 * Builds a dimmed overlay with a reward card on it and hands the changing parts to a
 * PowerUpRewardPanel component. The visuals are all children of the dimmer, so one switch shows or
 * hides them together. The claim button goes back to the caller through `claimOut`, and its press
 * is forwarded to the component.
 */
#include "game/screens/menu/PowerUpRewardPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/menu/rewards/PowerUpRewardPanel.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/RewardVisuals.h"

namespace peekaro {

using namespace menuart;

PowerUpRewardPanel* BuildPowerUpRewardPanel(Scene& scene, Transform* root, ui::Button*& claimOut) {
    ui::Image* dim = Dimmer(scene, "Reward pop-up", root);
    dim->color.a = 0.72f;
    ui::Image* card = Panel(scene, "Reward card", dim->transform(), kCentre, {0, 0}, {820, 900},
                            "shape:panel:64:#fff8e7:#ffd54a:10");
    Transform* c = card->transform();
    Panel(scene, "Title back", c, kTopStretch, {0, 0}, {0, 170},
          "shape:panel:64:#ff9f1c:#ffffff:8");
    Label(scene, "Title", c, kTopStretch, {0, -20}, {0, 130}, "<b>Reward!</b>", 80);

    // A slowly turning burst behind the power-up.
    ui::Image* burst =
        Picture(scene, "Burst", c, kCentre, {0, 60}, {460, 460}, "shape:star:12", Hex("#ffe17a"));
    auto* turn = burst->sceneObject()->AddComponent<TweenAnimation>();
    turn->animationType = TweenAnimationType::Rotate;
    // A relative turn of -360 degrees ends each loop at the angle it began with, so the repeat has
    // no visible jump. Linear easing keeps the speed even at 360 / 12 = 30 degrees a second.
    turn->endValue = {0, 0, -360};
    turn->isRelative = true;
    turn->duration = 12;
    turn->loops = -1;
    turn->ease = Ease::Linear;

    // The component gets an object of its own outside the dimmer, so it stays active while the
    // pop-up is hidden.
    auto* panel = scene.CreateObject("Power-up reward")->AddComponent<PowerUpRewardPanel>();
    // The icons share one spot and all start hidden. Their order fixes the list's indices: 0 is
    // the magnifier, 1 the compass, 2 the hourglass.
    for (PowerUpType type :
         {PowerUpType::Magnifier, PowerUpType::Compass, PowerUpType::HourGlass}) {
        ui::Image* icon = Picture(scene, "Icon " + std::string(PowerUpTypeName(type)), c, kCentre,
                                  {0, 60}, {300, 300}, PowerUpEmoji(type));
        icon->sceneObject()->SetActive(false);
        panel->powerTypeObjList.push_back(icon->sceneObject());
    }
    // The "2x" is only the starting text; the panel keeps the label so the amount can be set.
    panel->powerUpAmountTxt =
        Label(scene, "Amount", c, kCentre, {0, -170}, {600, 130}, "<b>2x</b>", 110, Hex("#8a5a00"));
    claimOut = PanelButton(scene, "Claim button", c, kCentre, {0, -340}, {440, 140},
                           "shape:panel:60:#34c759:#ffffff:8");
    Label(scene, "Claim", claimOut->transform(), kStretch, {0, 3}, {0, 0}, "<b>Claim</b>", 66);
    // The listener holds a Ref and checks it on each press, so a press after the component is gone
    // does nothing.
    Ref<PowerUpRewardPanel> p(panel);
    claimOut->onClick.AddPersistentListener([p] {
        if (PowerUpRewardPanel* r = p.get()) r->ClaimBtnClicked();
    });
    panel->panelObj = dim->sceneObject();
    panel->rewardPanelObj = card->sceneObject();
    panel->claimBtnObj = claimOut->sceneObject();
    dim->sceneObject()->SetActive(false);
    return panel;
}

}  // namespace peekaro
