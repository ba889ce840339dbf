/*
 * Runs the registration of the four modules analytics builds on, once; the flag goes up first so a
 * call leading back here returns at once.
 */
#include "services/analytics/Register.h"

#include "engine/log/Register.h"
#include "engine/storage/Register.h"
#include "services/config/Register.h"
#include "services/net/Register.h"

namespace peekaro {

void RegisterServicesAnalytics() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineLog();
    RegisterEngineStorage();
    RegisterServicesNet();
    RegisterServicesConfig();
}

}  // namespace peekaro
