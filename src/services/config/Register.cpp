#include "services/config/Register.h"

#include "services/net/Register.h"

namespace peekaro {

void RegisterServicesConfig() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesNet();
}

namespace {
// Bridge until the app calls every Register function itself; removed with the static registrations.
[[maybe_unused]] const bool registered = (RegisterServicesConfig(), true);
}  // namespace

}  // namespace peekaro
