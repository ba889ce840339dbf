/*
 * Slides the achievement rows into view and turns a claim into a stored done flag plus a granted
 * power-up. Open animates the rows from the hidden x where Close has put them, which is why
 * Initialize ends closed. A claim passes the row's own claimable check, then starts the reward
 * pop-up, whose callback later switches the row to its done look.
 */
#include "game/menu/rewards/AchievementPanel.h"

#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/menu/rewards/AchievementPanelButton.h"
#include "game/menu/rewards/PowerUpRewardPanel.h"
#include "game/save/SaveSystem.h"
#include "game/sound/AudioManager.h"

namespace peekaro {
namespace {

// A RectTransform row is placed by its anchored x, any other row by its local x with y and z kept.
void SetLocalX(Transform* row, float x) {
    if (row->IsRectTransform()) {
        static_cast<RectTransform*>(row)->SetAnchoredPositionX(x);
    } else {
        Vec3 p = row->localPosition();
        p.x = x;
        row->SetLocalPosition(p);
    }
}

Tween SlideX(Transform* row, float x, float duration) {
    if (row->IsRectTransform())
        return tween::AnchorPosX(static_cast<RectTransform*>(row), x, duration);
    return tween::LocalMoveX(row, x, duration);
}

}  // namespace

Routine AchievementPanel::Initialize() {
    for (const Ref<AchievementPanelButton>& row : achievementPanelButtonList)
        if (AchievementPanelButton* r = row.get()) r->Refresh();
    Close();
    co_await NextFrame();
}

void AchievementPanel::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
    Transform* rows = content.get();
    if (!rows) return;
    int i = 0;
    for (Transform* row : rows->children()) {
        // A tween left over from an earlier Open would compete with the new one for the same x.
        tween::Kill(row);
        // Row i waits i * 0.25 s: with the default duration of 0.5 s, row 2 starts at 0.5 s and
        // arrives at 1.0 s.
        SlideX(row, kRowShownX, animationDuration)
            .SetEase(easyType)
            .SetDelay(static_cast<float>(i) * kRowStagger)
            .OnStart([] {
                // Runs when a row begins to move, after its delay, so the sound is heard once per
                // row and not all at once.
                if (AudioManager* bank = AudioManager::Instance.get())
                    bank->PlayAudio(bank->closeBackSFX);
            });
        ++i;
    }
}

void AchievementPanel::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
    Transform* rows = content.get();
    if (!rows) return;
    for (Transform* row : rows->children()) {
        // Without this, a slide still waiting for its delay would later carry the row away from
        // the hidden x set below.
        tween::Kill(row);
        SetLocalX(row, kRowHiddenX);
    }
}

void AchievementPanel::AchievementUnlocked(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(achievementPanelButtonList.size())) {
        log::Error("AchievementPanel: no achievement row {} (the panel has {})", index,
                   achievementPanelButtonList.size());
        return;
    }
    AchievementPanelButton* row = achievementPanelButtonList[static_cast<size_t>(index)].get();
    if (!row) return;
    if (!row->IsClaimable()) {
        log::Info("AchievementPanel: row {} ({} {}) is not ready to claim; nothing granted", index,
                  AchievementTypeName(row->achievementType), row->totalItemsToUnlockThis);
        return;
    }
    PowerUpRewardPanel* popUp = PowerUpRewardPanel::Instance.get();
    if (!popUp || !popUp->isActiveAndEnabled()) {
        // Marking the row done without the pop-up that grants its power-ups would lose them.
        log::Error("AchievementPanel: no reward pop-up in the scene; row {} stays claimable",
                   index);
        return;
    }
    // The done flag and the power-ups the pop-up adds at once reach the store together.
    PrefsTransaction together;
    // Once this flag is stored IsClaimable is false, so a second tap on the row is turned away
    // above.
    SaveSystem::SetAchievementCompleted(static_cast<int>(row->achievementType),
                                        row->totalItemsToUnlockThis, true);
    // The callback waits until the player claims in the pop-up or another reward takes its place;
    // the row may be gone by then, hence a Ref that is checked again.
    Ref<AchievementPanelButton> claimed(row);
    popUp->StartRoutine(
        popUp->ShowRewardPanel(row->powerUpType, row->powerUpRewardAmount, [claimed] {
            if (AchievementPanelButton* r = claimed.get()) r->ShowDone();
        }));
}

}  // namespace peekaro
