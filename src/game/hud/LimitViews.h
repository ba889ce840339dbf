#pragma once
// The gameplay screen's views of a level's time or move limit: for each limited mode, the
// display in the top bar and the failure panel with its continue and back buttons. The screen
// builds them hidden. A level scene cannot name objects of the gameplay scene, so a limit
// component of the level (LevelFailedByTimer, LevelFailedByOutOfMoves) whose views are left
// empty takes them from here when it wakes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace peekaro {

class LimitViews : public Component {
  public:
    const char* TypeName() const override { return "LimitViews"; }

    static inline Ref<LimitViews> Instance;

    // The countdown of the timed mode.
    Ref<SceneObject> timerParentObj;
    Ref<SceneObject> timerObj;
    Ref<ui::Text> timeLimitTxt;
    Ref<SceneObject> outOfTimeLevelFailedPanel;
    Ref<ui::Button> outOfTimeContinueBtn;
    Ref<ui::Button> outOfTimeBackBtn;

    // The tap budget of the limited-moves mode.
    Ref<SceneObject> movesParentObj;
    Ref<SceneObject> movesObj;
    Ref<ui::Text> movesTxt;
    Ref<SceneObject> outOfMovesLevelFailedPanel;
    Ref<ui::Button> outOfMovesContinueBtn;
    Ref<ui::Button> outOfMovesBackBtn;

    void Awake() override;
};

}  // namespace peekaro
