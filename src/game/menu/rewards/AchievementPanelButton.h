#pragma once
// One achievement row: a kind of object, how many of them to collect, and the power-ups it
// gives. In progress below the threshold, claimable from it on, done once claimed (stored under
// "AchievementCompleted" + kind + threshold, so rows of one kind keep apart by threshold).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class AchievementPanelButton : public Component {
  public:
    const char* TypeName() const override { return "AchievementPanelButton"; }

    Ref<ui::Image> fillImage;
    Ref<ui::Text> progressTxt;
    Ref<SceneObject> clearImageObj;
    Ref<SceneObject> claimBtn;
    AchievementType achievementType = AchievementType::Cat;
    int32_t totalItemsToUnlockThis = 10;
    PowerUpType powerUpType = PowerUpType::Magnifier;
    int32_t powerUpRewardAmount = 2;

    // Bar, "p/threshold" text (progress beyond the threshold is not shown), and the claim
    // button or the done mark, from the stored progress and completed flag.
    void Refresh();

    int Progress() const;
    bool IsCompleted() const;
    // Reached and not yet claimed.
    bool IsClaimable() const;
    // The claimed look: no claim button, the done mark.
    void ShowDone();

    static std::string ProgressCaption(int progress, int threshold);
};

}  // namespace peekaro
