/*
 * Switches one panel object on and off, skipping an empty reference, and starts out closed through
 * Initialize.
 */
#include "game/menu/rewards/DailyRewards.h"

namespace peekaro {

Routine DailyRewards::Initialize() {
    Close();
    co_await NextFrame();
}

void DailyRewards::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void DailyRewards::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

}  // namespace peekaro
