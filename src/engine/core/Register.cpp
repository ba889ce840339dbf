/*
 * Runs the log module's registration on the first call; later calls do nothing.
 */
#include "engine/core/Register.h"

#include "engine/log/Register.h"

namespace peekaro {

void RegisterEngineCore() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineLog();
}

}  // namespace peekaro
