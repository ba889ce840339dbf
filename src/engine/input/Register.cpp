/*
 * Runs the core and log registration once; later calls return at the static flag.
 */
#include "engine/input/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"

namespace peekaro {

void RegisterEngineInput() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
}

}  // namespace peekaro
