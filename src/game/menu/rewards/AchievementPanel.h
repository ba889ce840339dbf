#pragma once
// The achievements panel: its rows, refreshed once per menu visit, slide in one after another
// when it opens. A claim marks the row done and hands its power-ups to the reward pop-up.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace peekaro {

class AchievementPanelButton;

class AchievementPanel : public Component {
  public:
    const char* TypeName() const override { return "AchievementPanel"; }

    std::vector<Ref<AchievementPanelButton>> achievementPanelButtonList;
    // Its children are the rows as laid out. They are anchored at its pivot, so their anchored
    // x is their local x: kRowShownX centres a row, kRowHiddenX puts it out of sight.
    Ref<Transform> content;
    Ref<SceneObject> panelObj;
    float animationDuration = 0.5f;
    Ease easyType = Ease::OutBack;

    static constexpr float kRowShownX = 565.3694f;
    static constexpr float kRowHiddenX = -565.3694f;
    static constexpr float kRowStagger = 0.25f;

    // Refreshes every row, closes the panel, waits one frame.
    Routine Initialize();
    void Open();
    void Close();
    // The claim button of row `index`. A row that is not claimable (below its threshold,
    // claimed already, a second tap) grants nothing.
    void AchievementUnlocked(int32_t index);
};

}  // namespace peekaro
