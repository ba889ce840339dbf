// The countdown of a timed level, below the top bar.

#include "game/screens/gameplay/LimitScreens.h"

namespace peekaro {

screens::gameplay::TopBarTab BuildTimerDisplay(Transform* topBar) {
    return screens::gameplay::MakeTopBarTab(topBar, "TimerDisplay", "emoji:23F1",
                                            "<color=red>Time</color> 02:00");
}

}  // namespace peekaro
