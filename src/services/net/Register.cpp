#include "services/net/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"

namespace peekaro {

void RegisterServicesNet() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineCore();
    RegisterEngineLog();
    // Nothing of its own to register.
}

}  // namespace peekaro
