// The moves counter of a limited-moves level, below the top bar.

#include "game/screens/gameplay/LimitScreens.h"

namespace peekaro {

screens::gameplay::TopBarTab BuildMovesDisplay(Transform* topBar) {
    return screens::gameplay::MakeTopBarTab(topBar, "MovesDisplay", "emoji:1F446",
                                            "<color=red>Moves </color> 60/60");
}

}  // namespace peekaro
