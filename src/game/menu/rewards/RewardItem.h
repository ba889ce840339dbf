#pragma once
// One day of the daily rewards: coins, optionally magnifiers and compasses, and three faces of
// which exactly one shows (locked, ready to claim, claimed). Every label that shows the day's
// caption or one of its amounts is filled in when the entry is created.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace peekaro {

enum class RewardState { Locked, Ready, Claimed };

class RewardItem : public Component {
  public:
    const char* TypeName() const override { return "RewardItem"; }

    Ref<SceneObject> lockedStateObj;
    Ref<SceneObject> readyToClaimStateObj;
    Ref<SceneObject> claimedStateObj;
    int32_t rewardAmount = 100;
    int32_t magnifierAmount = 0;
    int32_t compassAmount = 0;
    std::string dayTextstring;
    std::vector<Ref<ui::Text>> dayText;
    std::vector<Ref<ui::Text>> amountText;
    std::vector<Ref<ui::Text>> magnifierText;
    std::vector<Ref<ui::Text>> compassText;

    void Awake() override;
    void ShowFace(RewardState state);
};

}  // namespace peekaro
