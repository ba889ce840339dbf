/*
 * Adds the reward features to the menu: two entry buttons on the level list's heading row, then
 * the achievements, the daily rewards and the reward pop-up. The entry buttons only call the
 * manager, which gets the panel scripts here as they are built. Build order is drawing order, so
 * the pop-up comes last, and the closing controls are returned in the opposite order for the
 * manager's back handling.
 */
#include "game/screens/menu/RewardPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/DailyRewards.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/AchievementPanel.h"
#include "game/screens/menu/DailyRewardsPanel.h"
#include "game/screens/menu/PowerUpRewardPanel.h"

namespace peekaro {

using namespace menuart;

namespace {

// A pill with a picture and a caption on the level list's heading row.
ui::Button* EntryButton(Scene& scene, Transform* parent, const char* name, screens::Anchors a,
                        Vec2 at, const char* emoji, const char* caption, const char* sprite) {
    ui::Button* b = PanelButton(scene, name, parent, a, at, {232, 96}, sprite);
    Picture(scene, "Icon", b->transform(), kLeftMiddle, {10, 0}, {66, 66}, emoji);
    // The caption is 232 - 80 = 152 wide and shifted 36 to the right, so it runs from 76 to 228
    // and begins where the icon, 10 + 66 = 76, ends.
    Label(scene, "Caption", b->transform(), kStretch, {36, 2}, {-80, 0},
          std::string("<b>") + caption + "</b>", 38);
    return b;
}

}  // namespace

std::vector<Ref<ui::Button>> BuildRewardPanels(Scene& scene, Transform* root,
                                               Transform* levelListPanel,
                                               MainMenuManager* manager) {
    // Captured by both listeners below and tested on each press, so they do nothing once the
    // manager is gone.
    Ref<MainMenuManager> m(manager);
    // Stand-ins for the tab bar's achievements and daily-rewards tabs, beside the heading.
    ui::Button* trophies =
        EntryButton(scene, levelListPanel, "Achievements button", {{0, 1}, {0, 1}, {0, 1}},
                    {22, -8}, "emoji:1F3C6", "Awards", "shape:panel:48:#ff9f1c:#ffffff:5");
    trophies->onClick.AddPersistentListener([m] {
        if (m) m->OpenAchievementPanel();
    });
    ui::Button* daily =
        EntryButton(scene, levelListPanel, "Daily rewards button", screens::kTopRight, {-22, -8},
                    "emoji:1F381", "Daily", "shape:panel:48:#e0457b:#ffffff:5");
    daily->onClick.AddPersistentListener([m] {
        if (m) m->OpenDailyRewardsPanel();
    });
    // A pulse to 1.08 and back in 2 x 0.45 = 0.9 seconds. It does not start by itself; it is
    // passed to BuildDailyRewardsPanel below, so it has to be made first.
    auto* attention = daily->sceneObject()->AddComponent<TweenAnimation>();
    attention->animationType = TweenAnimationType::Scale;
    attention->endValue = {1.08f, 1.08f, 1};
    attention->duration = 0.45f;
    attention->loops = -1;
    attention->loopType = LoopType::Yoyo;
    attention->ease = Ease::InOutSine;
    attention->autoPlay = false;

    ui::Button* achievementsClose = nullptr;
    // The builder fills `achievementsClose`, which is why the variable is declared ahead of the
    // call and read only in the return.
    manager->achievementPanelScript =
        BuildAchievementPanel(scene, root, manager, achievementsClose);
    DailyRewardsBuilt dailyRewards = BuildDailyRewardsPanel(scene, root, manager, attention);
    manager->dailyRewardsScript = dailyRewards.panel;
    // Above every panel: it opens over the achievements when a row is claimed.
    ui::Button* rewardClaim = nullptr;
    BuildPowerUpRewardPanel(scene, root, rewardClaim);
    // Topmost first, the reverse of the drawing order. When a claimed achievement opens the
    // pop-up, its claim button thus comes before the close control of the achievements under it.
    // BuildMainMenuScene keeps this order when it puts the list in front of its own.
    return {rewardClaim, dailyRewards.summaryClose, dailyRewards.popUpClose,
            dailyRewards.sheetClose, achievementsClose};
}

}  // namespace peekaro
