/*
 * Derives a row's look from two stored values, the progress of its kind and the completed flag for
 * its kind and threshold. The row keeps no copy of either, so each query reads the save again, and
 * Refresh has to run before new progress shows.
 */
#include "game/menu/rewards/AchievementPanelButton.h"

#include <algorithm>
#include <string>

#include "game/save/SaveSystem.h"

namespace peekaro {

int AchievementPanelButton::Progress() const {
    return SaveSystem::GetAchievementProgress(static_cast<int>(achievementType), 0);
}

bool AchievementPanelButton::IsCompleted() const {
    return SaveSystem::GetAchievementCompleted(static_cast<int>(achievementType),
                                               totalItemsToUnlockThis, false);
}

bool AchievementPanelButton::IsClaimable() const {
    return Progress() >= totalItemsToUnlockThis && !IsCompleted();
}

// The count is capped at the threshold: 14 of 10 reads "10/10", 3 of 10 reads "3/10".
std::string AchievementPanelButton::ProgressCaption(int progress, int threshold) {
    return std::to_string(std::min(progress, threshold)) + "/" + std::to_string(threshold);
}

void AchievementPanelButton::Refresh() {
    if (SceneObject* done = clearImageObj.get()) done->SetActive(false);
    const int p = Progress();
    const int threshold = totalItemsToUnlockThis;
    // A threshold of 0 or less is reached at once; the bar must not divide by it.
    const float fill = threshold > 0 ? static_cast<float>(p) / static_cast<float>(threshold) : 1.0f;
    if (ui::Image* bar = fillImage.get()) bar->SetFillAmount(fill);
    if (ui::Text* text = progressTxt.get()) text->SetText(ProgressCaption(p, threshold));
    // The done mark was already switched off at the top, so only the button is left to hide; for a
    // claimed row ShowDone turns the mark back on.
    if (p < threshold) {
        if (SceneObject* claim = claimBtn.get()) claim->SetActive(false);
        return;
    }
    if (IsCompleted()) {
        ShowDone();
    } else if (SceneObject* claim = claimBtn.get()) {
        claim->SetActive(true);
    }
}

void AchievementPanelButton::ShowDone() {
    if (SceneObject* claim = claimBtn.get()) claim->SetActive(false);
    if (SceneObject* done = clearImageObj.get()) done->SetActive(true);
}

}  // namespace peekaro
