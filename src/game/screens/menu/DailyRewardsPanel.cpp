/*
 * Builds the daily rewards of the menu: the sheet with its seven day tiles, the pop-up that
 * announces a reward, the summary shown before collecting, and the timer entry that counts the
 * days. They meet in one DailyRewrads component, which receives the tiles, labels, claim button
 * and panels it works on. Timer events and button presses reach it through Refs that are checked
 * on each call. The close controls and main components go back to the caller in DailyRewardsBuilt.
 */
#include "game/screens/menu/DailyRewardsPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/rewards/DailyRewards.h"
#include "game/menu/rewards/DailyRewrads.h"
#include "game/menu/rewards/RewardItem.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/RewardSheet.h"
#include "game/screens/menu/RewardVisuals.h"
#include "game/timers/WorldTimeFunctionInvoker.h"

namespace peekaro {

using namespace menuart;

// One entry per day, day 1 first. The layout and Tile treat day 7 as the wide last tile, so the
// length is tied to them: an eighth entry would be placed right on top of the seventh.
const std::vector<MenuDailyReward>& MenuDailyRewards() {
    static const std::vector<MenuDailyReward> days = {
        {100, 0, 0}, {150, 1, 0}, {200, 0, 0}, {250, 0, 1}, {300, 0, 0}, {400, 1, 1}, {1000, 2, 2},
    };
    return days;
}

namespace {

constexpr const char* kDailyRewardsSubtitle = "A new reward every day";
// Three tiles and two gaps make a row of 280 * 3 + 24 * 2 = 888 units.
constexpr float kTileWidth = 280;
constexpr float kTileHeight = 310;
constexpr float kTileGap = 24;

// The power-up line of a day: icon and "X1" label for each kind it gives.
void PowerUpLine(Scene& scene, Transform* tile, RewardItem* item, Vec2 at, float iconSize) {
    // Each comparison counts as 0 or 1, so this is the number of kinds with an amount above zero.
    // A day without power-ups gets no line at all.
    int kinds = (item->magnifierAmount > 0) + (item->compassAmount > 0);
    if (kinds == 0) return;
    const float step = iconSize * 2.1f;
    // Centres the line on at.x. With an icon size of 52 the step is 109.2, so two kinds sit 54.6
    // to the left and right of at.x, while a single kind sits on it.
    float x = at.x - step * static_cast<float>(kinds - 1) / 2;
    // Adds one icon and its label, then moves x on by a step, so the order of the calls below is
    // the order from left to right. The label starts empty and is handed to the item through its
    // list.
    auto one = [&](PowerUpType type, std::vector<Ref<ui::Text>>& labels) {
        Picture(scene, std::string(PowerUpTypeName(type)), tile, kCentre,
                {x - iconSize * 0.5f, at.y}, {iconSize, iconSize}, PowerUpEmoji(type));
        labels.push_back(Label(scene, std::string(PowerUpTypeName(type)) + " amount", tile, kCentre,
                               {x + iconSize * 0.55f, at.y}, {iconSize * 1.1f, iconSize}, "",
                               static_cast<int>(iconSize * 0.62f), Hex("#3a4a6b"),
                               ui::TextAnchor::MiddleLeft));
        x += step;
    };
    if (item->magnifierAmount > 0) one(PowerUpType::Magnifier, item->magnifierText);
    if (item->compassAmount > 0) one(PowerUpType::Compass, item->compassText);
}

// One day: the content on a plain card, a glowing ready face under the content, and the locked
// (padlock) and claimed (check) veils over it.
RewardItem* Tile(Scene& scene, Transform* grid, int day, const MenuDailyReward& r, Vec2 at,
                 Vec2 size) {
    // Day 7 gets the larger layout and warmer sprites. The other days share the small one.
    const bool big = day == 7;
    ui::Image* back =
        Panel(scene, "Day " + std::to_string(day), grid, kCentre, at, size,
              big ? "shape:panel:48:#fff3d6:#f0b429:6" : "shape:panel:44:#ffffff:#c5d3ee:5");
    back->raycastTarget = false;
    Transform* t = back->transform();
    auto* item = back->sceneObject()->AddComponent<RewardItem>();
    item->rewardAmount = r.coins;
    item->magnifierAmount = r.magnifiers;
    item->compassAmount = r.compasses;
    item->dayTextstring = "Day " + std::to_string(day);

    // Offsets inside the tile are taken from its height, so the tag and the small layout follow a
    // change of tile size.
    const float h = size.y;
    // Under the content, so the day's amounts show on its warm colour; it fades in and out.
    ui::Image* ready =
        Panel(scene, "Ready", t, kStretch, {0, 0}, {0, 0},
              big ? "shape:panel:48:#ffe07a:#ff9f1c:10" : "shape:panel:44:#fff0a0:#ff9f1c:10");
    ready->raycastTarget = false;
    auto* glow = ready->sceneObject()->AddComponent<TweenAnimation>();
    glow->animationType = TweenAnimationType::Fade;
    glow->endFloat = 0.5f;
    glow->duration = 0.7f;
    // Minus one repeats the fade without end. Yoyo plays it backwards on alternate loops, so a
    // full pulse takes 2 * 0.7 = 1.4 seconds.
    glow->loops = -1;
    glow->loopType = LoopType::Yoyo;
    glow->ease = Ease::InOutSine;
    // Centred 2 units above the tile's lower edge, so the tag hangs over it: in a tile 310 high it
    // spans -125 to -181, with the edge at -155. As a child of the ready face it shows and hides
    // with it.
    ui::Image* tag = Panel(scene, "Ready tag", ready->transform(), kCentre, {0, -h / 2 + 2},
                           {170, 56}, "shape:panel:28:#ffb020:#ffffff:4");
    Label(scene, "Ready", tag->transform(), kStretch, {0, 2}, {0, 0}, "<b>READY</b>", 32);
    item->readyToClaimStateObj = ready->sceneObject();
    // Left empty here: the caption's wording is in dayTextstring, and the item holds the label to
    // write it into.
    item->dayText.push_back(Label(scene, "Caption", t, kTopStretch, {0, -14}, {0, 60}, "",
                                  big ? 50 : 42, Hex("#22335a")));
    if (big) {
        Picture(scene, "Chest", t, kLeftMiddle, {40, -10}, {200, 200}, "emoji:1F4B0");
        Picture(scene, "Coin", t, kCentre, {-20, 30}, {90, 90}, "emoji:1FA99");
        item->amountText.push_back(Label(scene, "Amount", t, kCentre, {160, 30}, {240, 90}, "", 64,
                                         Hex("#8a5a00"), ui::TextAnchor::MiddleLeft));
        PowerUpLine(scene, t, item, {60, -70}, 76);
    } else {
        Picture(scene, "Coin", t, kCentre, {0, h * 0.12f}, {110, 110}, "emoji:1FA99");
        item->amountText.push_back(Label(scene, "Amount", t, kCentre, {0, -h * 0.12f}, {size.x, 60},
                                         "", 46, Hex("#8a5a00")));
        PowerUpLine(scene, t, item, {0, -h * 0.30f}, 52);
    }

    // Added after the content so that it covers it, with an alpha of 0.72 that lets the day's
    // amounts show through.
    ui::Image* locked = Panel(scene, "Locked", t, kStretch, {0, 0}, {0, 0},
                              "shape:panel:44:#c9d1e0:#aab4c8:5", {1, 1, 1, 0.72f});
    locked->raycastTarget = false;
    Picture(scene, "Padlock", locked->transform(), kTopRight, {-10, -10}, {56, 56}, "emoji:1F512");
    item->lockedStateObj = locked->sceneObject();

    ui::Image* claimed = Panel(scene, "Claimed", t, kStretch, {0, 0}, {0, 0},
                               "shape:panel:44:#e9f9ee:#34c759:5", {1, 1, 1, 0.78f});
    claimed->raycastTarget = false;
    Picture(scene, "Check", claimed->transform(), kCentre, {0, 0}, {120, 120}, "emoji:2705");
    item->claimedStateObj = claimed->sceneObject();

    // The three states lie over the same tile, so one should be active at a time. A tile starts
    // locked until the rewards' logic switches it.
    locked->sceneObject()->SetActive(true);
    ready->sceneObject()->SetActive(false);
    claimed->sceneObject()->SetActive(false);
    return item;
}

}  // namespace

DailyRewardsBuilt BuildDailyRewardsPanel(Scene& scene, Transform* root, MainMenuManager* manager,
                                         TweenAnimation* attention) {
    DailyRewardsBuilt built;
    Ref<MainMenuManager> m(manager);

    // The rewards' logic lives on an object that stays active, so its routines run while the
    // sheet is closed; it comes before the timers, so a first launch is recorded before any
    // day is counted.
    SceneObject* logic = scene.CreateObject("Daily rewards");
    auto* rewards = logic->AddComponent<DailyRewrads>();
    built.rewards = rewards;
    Ref<DailyRewrads> r(rewards);

    rewardsheet::Sheet sheet =
        rewardsheet::Build(scene, root, "Daily rewards panel", "Daily Rewards", {1000, 1560}, true);
    built.sheetClose = sheet.close;
    built.sheetClose->onClick.AddPersistentListener([m] {
        if (m) m->CloseDailyRewards();
    });
    // Two components with nearly the same name share this object. DailyRewards gets the sheet as
    // its panelObj, while the panelObj of DailyRewrads is the pop-up, and the claims and timer
    // events go to the latter.
    built.panel = logic->AddComponent<DailyRewards>();
    built.panel->panelObj = sheet.panel;
    Transform* card = sheet.card;

    ui::Image* pill = Panel(scene, "Coins", card, kTopStretch, {0, -190}, {-640, 80},
                            "shape:panel:45:#0f1d4a:#ffd54a:5");
    pill->raycastTarget = false;
    Picture(scene, "Coin", pill->transform(), kLeftMiddle, {8, 0}, {68, 68}, "emoji:1FA99");
    // Shows "0" until the rewards' logic writes the real count.
    rewards->coinsTxt = Label(scene, "Coin count", pill->transform(), kStretch, {30, 2}, {-90, 0},
                              "0", 50, Hex("#ffe17a"));
    // The countdown to the next day's reward, once the timer has looked at the clock.
    ui::Text* countdown = Label(scene, "Next reward", card, kTopStretch, {0, -280}, {-80, 50},
                                kDailyRewardsSubtitle, 38, Hex("#3a4a6b"));

    // A point without size at the card's centre, so the tile positions below are offsets from that
    // centre.
    RectTransform* grid = screens::Element(scene, "Days", card, kCentre, {0, 0}, {0, 0});
    const std::vector<MenuDailyReward>& days = MenuDailyRewards();
    for (size_t i = 0; i < days.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        Vec2 at, size{kTileWidth, kTileHeight};
        if (day < 7) {
            // Day 5 has i = 4, which gives column 1 and row 1: x is 0 and y is 275 - 334 = -59.
            const int col = static_cast<int>(i) % 3, row = static_cast<int>(i) / 3;
            at = {(kTileWidth + kTileGap) * static_cast<float>(col - 1),
                  275 - (kTileHeight + kTileGap) * static_cast<float>(row)};
        } else {
            // As wide as the three columns above it. At 280 high and centred on -378 its top is at
            // -238, one gap of 24 below the second row, which ends at -214.
            size = {kTileWidth * 3 + kTileGap * 2, 280};
            at = {0, -378};
        }
        // Tiles are added in day order, so the tile of a day is at index day - 1.
        rewards->rewardItemList.push_back(Tile(scene, grid, day, days[i], at, size));
    }

    ui::Button* claim = PanelButton(scene, "Claim button", card, kCentre, {0, -628}, {480, 140},
                                    "shape:panel:60:#34c759:#ffffff:8");
    Label(scene, "Claim", claim->transform(), kStretch, {0, 3}, {0, 0}, "<b>Claim</b>", 66);
    claim->onClick.AddPersistentListener([r] {
        if (DailyRewrads* d = r.get()) d->ClaimBtnPressed();
    });
    // Hidden from the start; claimBtnObj lets the rewards' logic show it when there is something
    // to claim.
    claim->sceneObject()->SetActive(false);
    rewards->claimBtnObj = claim->sceneObject();
    rewards->mainMenuDailyRewardsAnimation = attention;

    // The pop-up that opens in the menu when a reward is ready; its button claims at once, over
    // the sheet, so the player sees the day turn claimed.
    rewardsheet::Sheet popUp =
        rewardsheet::Build(scene, root, "Daily reward pop-up", "Daily Reward", {820, 760}, true);
    built.popUpClose = popUp.close;
    // This control closes the pop-up through DailyRewrads, unlike the sheet's, which goes through
    // the menu manager.
    built.popUpClose->onClick.AddPersistentListener([r] {
        if (DailyRewrads* d = r.get()) d->Close();
    });
    Picture(scene, "Gift", popUp.card, kCentre, {0, 90}, {260, 260}, "emoji:1F381");
    Label(scene, "Text", popUp.card, kCentre, {0, -100}, {720, 70}, "Your daily reward is ready!",
          48, Hex("#22335a"));
    ui::Button* popUpClaim = PanelButton(scene, "Claim button", popUp.card, kCentre, {0, -250},
                                         {440, 140}, "shape:panel:60:#34c759:#ffffff:8");
    Label(scene, "Claim", popUpClaim->transform(), kStretch, {0, 3}, {0, 0}, "<b>Claim</b>", 66);
    // The order matters: the pop-up closes, the sheet opens, and then the claim runs with the
    // tiles in view. If the manager is gone the reward is still claimed, but without the rewards
    // component nothing happens.
    popUpClaim->onClick.AddPersistentListener([r, m] {
        DailyRewrads* d = r.get();
        if (!d) return;
        d->Close();
        if (MainMenuManager* mm = m.get()) mm->OpenDailyRewardsPanel();
        d->ClaimBtnPressed();
    });
    rewards->panelObj = popUp.panel;

    // The summary before collecting.
    rewardsheet::Sheet summary =
        rewardsheet::Build(scene, root, "Daily reward summary", "Rewards", {860, 720}, true);
    built.summaryClose = summary.close;
    Ref<SceneObject> summaryPanel(summary.panel);
    // Closing just hides the summary and calls nothing on the rewards component; the collect
    // button below is what goes there.
    built.summaryClose->onClick.AddPersistentListener([summaryPanel] {
        if (SceneObject* o = summaryPanel.get()) o->SetActive(false);
    });
    Picture(scene, "Gift", summary.card, kCentre, {0, 110}, {200, 200}, "emoji:1F381");
    ui::Text* desc = Label(scene, "Summary", summary.card, kCentre, {0, -60}, {760, 130}, "", 46,
                           Hex("#22335a"));
    ui::Button* collect = PanelButton(scene, "Collect button", summary.card, kCentre, {0, -240},
                                      {440, 140}, "shape:panel:60:#34c759:#ffffff:8");
    Label(scene, "Collect", collect->transform(), kStretch, {0, 3}, {0, 0}, "<b>Collect</b>", 66);
    collect->onClick.AddPersistentListener([r] {
        if (DailyRewrads* d = r.get()) d->ClaimedPanelCollectBtnPressed();
    });
    rewards->claimedPanelObj = summary.panel;
    rewards->claimedPanelDescText = desc;
    // Passes a change in coins on to the manager, so that the counters on the other panels follow.
    rewards->onCoinsUpdateEvent.AddPersistentListener([m] {
        if (MainMenuManager* mm = m.get()) mm->UpdateAllPanelsCoins();
    });

    // The menu's wall-clock timers; the daily rewards' entry counts whole days, also while the
    // game is closed.
    auto* timers = scene.CreateObject("World timers")->AddComponent<WorldTimeFunctionInvoker>();
    FunctionToGetInvoke daily;
    daily.timeStorageKey = kDailyRewardTimerKey;
    daily.nSecondsToInvokeCompleteEvent = kDailyRewardIntervalSeconds;
    daily.onIntervalComplete.AddPersistentListener([r](int32_t daysPassed, int32_t n) {
        if (DailyRewrads* d = r.get()) d->RewardsAvailable(daysPassed, n);
    });
    // The listener outlives this function, so it holds the label by Ref as well and skips the
    // update if either the label or the rewards component is gone.
    Ref<ui::Text> countdownRef(countdown);
    daily.onIntervalUpdate.AddPersistentListener([r, countdownRef](int32_t elapsed, int32_t n) {
        DailyRewrads* d = r.get();
        ui::Text* text = countdownRef.get();
        if (!d || !text) return;
        const std::string caption = d->NextRewardCaption(elapsed, n);
        // With no caption to show, the line goes back to the subtitle it was created with.
        text->SetText(caption.empty() ? kDailyRewardsSubtitle : caption);
    });
    // The entry is moved into the list, so its key, interval and listeners must be set before
    // this, and daily must not be used after it.
    timers->functionToGetInvokeList.push_back(std::move(daily));
    return built;
}

}  // namespace peekaro
