/*
 * Forwards the first call to the engine and service registrations that remote configuration builds
 * on; a static flag makes later calls do nothing.
 */
#include "services/remote/Register.h"

#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/log/Register.h"
#include "services/config/Register.h"
#include "services/net/Register.h"

namespace peekaro {

void RegisterServicesRemote() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineLog();
    RegisterServicesNet();
    RegisterServicesConfig();
}

}  // namespace peekaro
