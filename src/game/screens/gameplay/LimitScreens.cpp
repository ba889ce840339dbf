/*
 * Calls the four builders of the time and move limits' displays and panels and copies the pointers
 * they return into one LimitViews, which is the only link between these objects and the code that
 * later drives them.
 */
#include "game/screens/gameplay/LimitScreens.h"

namespace peekaro {

// Both tabs go under the same bar, and `views` must outlive this call only as the place where the
// pointers are kept.
void BuildLimitDisplays(LimitViews& views, Transform* topBar) {
    const screens::gameplay::TopBarTab timer = BuildTimerDisplay(topBar);
    views.timerParentObj = timer.parent;
    views.timerObj = timer.display;
    views.timeLimitTxt = timer.text;
    const screens::gameplay::TopBarTab moves = BuildMovesDisplay(topBar);
    views.movesParentObj = moves.parent;
    views.movesObj = moves.display;
    views.movesTxt = moves.text;
}

void BuildLimitFailurePanels(LimitViews& views, Transform* canvas) {
    const LimitFailurePanel timeOut = BuildTimeOutPanel(canvas);
    views.outOfTimeLevelFailedPanel = timeOut.root;
    views.outOfTimeContinueBtn = timeOut.continueButton;
    views.outOfTimeBackBtn = timeOut.backButton;
    const LimitFailurePanel outOfMoves = BuildOutOfMovesPanel(canvas);
    views.outOfMovesLevelFailedPanel = outOfMoves.root;
    views.outOfMovesContinueBtn = outOfMoves.continueButton;
    views.outOfMovesBackBtn = outOfMoves.backButton;
}

}  // namespace peekaro
