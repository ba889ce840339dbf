#pragma once
// The reward pop-up of the main menu: shows a power-up and its amount, adds them to the stored
// counter as it opens (so leaving the menu with the pop-up open keeps the reward), and shrinks
// away when the player claims.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class PowerUpRewardPanel : public Component {
  public:
    const char* TypeName() const override { return "PowerUpRewardPanel"; }

    static inline Ref<PowerUpRewardPanel> Instance;

    // The pop-up; its own image is the backdrop that fades out.
    Ref<SceneObject> panelObj;
    // The card inside, which shrinks away on claim.
    Ref<SceneObject> rewardPanelObj;
    // Indexed by PowerUpType.
    std::vector<Ref<SceneObject>> powerTypeObjList;
    Ref<ui::Text> powerUpAmountTxt;
    Ref<SceneObject> claimBtnObj;
    GameEvent onClaimBtnClickedEvent;

    void Awake() override;

    // Grants `amount` of `powerUpType` and shows them; `onClaimBtnClick` runs once the player
    // has claimed. The pop-up comes back at full size and opacity each time.
    Routine ShowRewardPanel(PowerUpType powerUpType, int32_t amount,
                            std::function<void()> onClaimBtnClick);
    void ClaimBtnClicked();

    bool isShowing() const;

    static std::string AmountCaption(int amount);

  private:
    void RestoreLook();
    // Runs the callbacks of a reward that was granted and not yet claimed.
    void FinishPendingClaim();
    SceneObject* Icon(PowerUpType type) const;

    float backdropAlpha_ = 1;
    bool haveBackdropAlpha_ = false;
    bool claimPending_ = false;
    bool closing_ = false;
};

}  // namespace peekaro
