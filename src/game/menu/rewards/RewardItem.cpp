/*
 * Writes a day's labels once in Awake and from then on only switches faces, so an amount changed
 * later does not reach its labels. Empty references are skipped.
 */
#include "game/menu/rewards/RewardItem.h"

#include <string>

namespace peekaro {
namespace {

void Fill(const std::vector<Ref<ui::Text>>& labels, const std::string& text) {
    for (const Ref<ui::Text>& label : labels)
        if (ui::Text* t = label.get()) t->SetText(text);
}

void Show(const Ref<SceneObject>& face, bool shown) {
    if (SceneObject* o = face.get()) o->SetActive(shown);
}

}  // namespace

void RewardItem::Awake() {
    Fill(amountText, std::to_string(rewardAmount));
    Fill(dayText, dayTextstring);
    // With an amount of 0 the labels keep the text they already had.
    if (magnifierAmount > 0) Fill(magnifierText, "X" + std::to_string(magnifierAmount));
    if (compassAmount > 0) Fill(compassText, "X" + std::to_string(compassAmount));
}

void RewardItem::ShowFace(RewardState state) {
    // All three are set on each call, so the previous face goes off whichever it was.
    Show(lockedStateObj, state == RewardState::Locked);
    Show(readyToClaimStateObj, state == RewardState::Ready);
    Show(claimedStateObj, state == RewardState::Claimed);
}

}  // namespace peekaro
