// The magnifier and compass offers of one more power-up for a rewarded video.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

namespace {

// The offer of one more power-up for a video, opened when the power-up's count is 0.
BackControl Offer(Transform* root, PeekaroUIManager* ui, const char* name, const char* title,
                  const char* emoji, const char* body, void (PeekaroUIManager::*watch)(),
                  void (PeekaroUIManager::*close)()) {
    // Shared by both power-ups, which differ only in their texts, picture and two handlers; the
    // layout is therefore changed here for both at once.
    Panel p = MakePanel(root, name, {800, 800}, title, emoji);
    Label(p.card, "Body", kCentre, {0, -30}, {700, 120}, body, 44, kBodyColor);
    // Call wraps the member pointer in a handler that does nothing once the manager is gone.
    TextButton(p.card, "WatchButton", {0, -190}, {560, 130}, kGreenButtonSprite, "Watch Video",
               Call(ui, watch));
    ui::Button* closeButton = TextButton(p.card, "CloseButton", {0, -330}, {560, 120},
                                         kGreyButtonSprite, "Not Now", Call(ui, close));
    // The declining button is the back control, so the back key can never start a video.
    return {p.root, closeButton};
}

}  // namespace

// Offer does not know which manager field belongs to which power-up, so each of these two
// functions stores the panel itself.
BackControl BuildMagnifierRewardedAdPanel(Transform* root, PeekaroUIManager* ui) {
    const BackControl offer =
        Offer(root, ui, "MagnifierRewardedAdPanel", "Out of Magnifiers", "emoji:1F50D",
              "Watch a short video to get\none more magnifier.",
              &PeekaroUIManager::MagnifierRewardedAdBtn,
              &PeekaroUIManager::CloseMagnifierRewardedAdPanel);
    // The root comes out of the back control, which carries both the panel and its closing button.
    ui->magnifierRewardedAdPanel = offer.panel;
    return offer;
}

// The counterpart for the compass; a further power-up would need the same three things: a watch
// handler, a close handler and a panel field.
BackControl BuildCompassRewardedAdPanel(Transform* root, PeekaroUIManager* ui) {
    const BackControl offer = Offer(root, ui, "CompassRewardedAdPanel", "Out of Compasses",
                                    "emoji:1F9ED", "Watch a short video to get\none more compass.",
                                    &PeekaroUIManager::CompassRewardedAdBtn,
                                    &PeekaroUIManager::CloseCompassRewardedAdPanel);
    ui->compassRewardedAdPanel = offer.panel;
    return offer;
}

}  // namespace peekaro::screens::gameplay
