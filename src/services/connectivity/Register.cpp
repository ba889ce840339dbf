/*
 * Passes the first registration call on to the service configuration and ignores later ones.
 */
#include "services/connectivity/Register.h"

#include "services/config/Register.h"

namespace peekaro {

void RegisterServicesConnectivity() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesConfig();
}

}  // namespace peekaro
