#include "game/menu/rewards/PowerUpRewardPanel.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/save/SaveSystem.h"
#include "game/sound/AudioManager.h"

namespace peekaro {
namespace {

ui::Image* Backdrop(SceneObject* panel) {
    return panel ? panel->GetComponent<ui::Image>() : nullptr;
}

}  // namespace

void PowerUpRewardPanel::Awake() {
    if (!Instance) Instance = this;
}

std::string PowerUpRewardPanel::AmountCaption(int amount) {
    return std::to_string(amount) + "x";
}

SceneObject* PowerUpRewardPanel::Icon(PowerUpType type) const {
    const auto i = static_cast<size_t>(type);
    return i < powerTypeObjList.size() ? powerTypeObjList[i].get() : nullptr;
}

bool PowerUpRewardPanel::isShowing() const {
    SceneObject* panel = panelObj.get();
    return panel && panel->activeSelf();
}

void PowerUpRewardPanel::RestoreLook() {
    // The last claim left the card at scale 0 and the backdrop transparent, or stopped midway.
    if (SceneObject* card = rewardPanelObj.get()) {
        tween::Kill(card->transform());
        card->transform()->SetLocalScale({1, 1, 1});
    }
    if (ui::Image* backdrop = Backdrop(panelObj.get())) {
        tween::Kill(backdrop);
        // Nothing fades it before the first show, so that is its authored opacity.
        if (!haveBackdropAlpha_) backdropAlpha_ = backdrop->color.a;
        haveBackdropAlpha_ = true;
        backdrop->color.a = backdropAlpha_;
    }
    if (SceneObject* claim = claimBtnObj.get()) claim->SetActive(true);
    closing_ = false;
}

void PowerUpRewardPanel::FinishPendingClaim() {
    if (!claimPending_) return;
    claimPending_ = false;
    onClaimBtnClickedEvent.Invoke();
    onClaimBtnClickedEvent.RemoveAllListeners();
}

Routine PowerUpRewardPanel::ShowRewardPanel(PowerUpType powerUpType, int32_t amount,
                                            std::function<void()> onClaimBtnClick) {
    // A reward shown while the last one is still up (or shrinking away) would otherwise replace
    // its callbacks: its row would never show as done and its icon would stay.
    FinishPendingClaim();
    RestoreLook();
    if (SceneObject* icon = Icon(powerUpType)) icon->SetActive(true);
    SaveSystem::IncrementInPowerUpCounter(powerUpType, amount);
    if (ui::Text* text = powerUpAmountTxt.get()) text->SetText(AmountCaption(amount));
    onClaimBtnClickedEvent.RemoveAllListeners();
    if (onClaimBtnClick) onClaimBtnClickedEvent.AddListener(std::move(onClaimBtnClick));
    Ref<PowerUpRewardPanel> self(this);
    onClaimBtnClickedEvent.AddListener([self, powerUpType] {
        if (PowerUpRewardPanel* p = self.get())
            if (SceneObject* icon = p->Icon(powerUpType)) icon->SetActive(false);
    });
    claimPending_ = true;
    if (AudioManager* bank = AudioManager::Instance.get()) bank->PlayAudio(bank->rewardPopUpSFX);
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
    co_await NextFrame();
}

void PowerUpRewardPanel::ClaimBtnClicked() {
    // A second press while the card shrinks, or a press with nothing shown, does nothing.
    if (closing_ || !isShowing()) return;
    closing_ = true;
    if (AudioManager* bank = AudioManager::Instance.get()) bank->PlayAudio(bank->optionsClickSFX);
    if (SceneObject* claim = claimBtnObj.get()) claim->SetActive(false);
    Ref<PowerUpRewardPanel> self(this);
    auto fadeOut = [self] {
        PowerUpRewardPanel* p = self.get();
        if (!p) return;
        p->FinishPendingClaim();
        auto hide = [self] {
            PowerUpRewardPanel* q = self.get();
            if (!q) return;
            if (SceneObject* claim = q->claimBtnObj.get()) claim->SetActive(true);
            if (SceneObject* panel = q->panelObj.get()) panel->SetActive(false);
            q->closing_ = false;
        };
        if (ui::Image* backdrop = Backdrop(p->panelObj.get()))
            tween::Fade(backdrop, 0, 0.5f).OnComplete(hide);
        else
            hide();
    };
    SceneObject* card = rewardPanelObj.get();
    if (card)
        tween::Scale(card->transform(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete(fadeOut);
    else
        fadeOut();
}

}  // namespace peekaro
