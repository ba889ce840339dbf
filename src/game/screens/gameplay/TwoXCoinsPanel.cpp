// The coin pick-up's offer to double the coins for a video, with its no-video notice.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Stores the panel and the notice in `ui` and returns the panel with its refusing button, the pair
// needed to close it without taking the offer.
BackControl BuildTwoXCoinsPanel(Transform* root, PeekaroUIManager* ui) {
    Panel twoX = MakePanel(root, "TwoXCoinsPanel", {800, 820}, "Coin Found!", "emoji:1FA99");
    Label(twoX.card, "Body", kCentre, {0, -20}, {700, 120},
          "<b><color=#e0a100>+100</color></b> coins\nWatch a video to double them!", 44,
          kBodyColor);
    TextButton(twoX.card, "DoubleButton", {0, -180}, {560, 130}, kGreenButtonSprite, "Double Coins",
               Call(ui, &PeekaroUIManager::RewardedVideoToDoubleCoins));
    ui::Button* twoXNo =
        TextButton(twoX.card, "NoThanksButton", {0, -325}, {560, 120}, kGreyButtonSprite,
                   "No Thanks", Call(ui, &PeekaroUIManager::CloseTwoXCoinsPanal));
    // Centred 440 above the middle of a card 820 tall, it lies across the card's top edge, from
    // 385 to 495. It is made last so that it draws over the ribbon there.
    SceneObject* noVideo = MakeRect(twoX.card, "NoVideoAvailable", kCentre, {0, 440}, {640, 110});
    AddImage(noVideo, "shape:panel:40:#173a4f:#5fb7c9:4");
    Label(noVideo->transform(), "Text", kStretch, {0, 2}, {-30, 0}, "No video available right now",
          40, Color::White());
    // The notice starts both shrunk to nothing and inactive, so showing it takes activation and a
    // scale.
    noVideo->transform()->SetLocalScale({0, 0, 0});
    noVideo->SetActive(false);
    ui->twoXCoinsPanal = twoX.root;
    ui->noVideoAvailableText = noVideo;
    return {twoX.root, twoXNo};
}

}  // namespace peekaro::screens::gameplay
