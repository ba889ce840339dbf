/*
 * Lets the first LimitViews to wake publish itself as the shared instance and registers its object
 * references under string names in the component registry.
 */
#include "game/hud/LimitViews.h"

#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

void LimitViews::Awake() {
    // The first one awake wins: while Instance holds a live component, a later one leaves it
    // alone.
    if (!Instance) Instance = this;
}

PEEKARO_COMPONENT_TYPE(LimitViews, [](auto& t) {
    t.Field("timerParentObj", &LimitViews::timerParentObj)
        .Field("timerObj", &LimitViews::timerObj)
        .Field("timeLimitTxt", &LimitViews::timeLimitTxt)
        .Field("outOfTimeLevelFailedPanel", &LimitViews::outOfTimeLevelFailedPanel)
        .Field("outOfTimeContinueBtn", &LimitViews::outOfTimeContinueBtn)
        .Field("outOfTimeBackBtn", &LimitViews::outOfTimeBackBtn)
        .Field("movesParentObj", &LimitViews::movesParentObj)
        .Field("movesObj", &LimitViews::movesObj)
        .Field("movesTxt", &LimitViews::movesTxt)
        .Field("outOfMovesLevelFailedPanel", &LimitViews::outOfMovesLevelFailedPanel)
        .Field("outOfMovesContinueBtn", &LimitViews::outOfMovesContinueBtn)
        .Field("outOfMovesBackBtn", &LimitViews::outOfMovesBackBtn);
});

}  // namespace peekaro
