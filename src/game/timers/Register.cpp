#include "game/timers/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/storage/Register.h"

namespace peekaro {

void RegisterGameTimers() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineStorage();
}

}  // namespace peekaro
