#include "services/net/Register.h"

namespace peekaro {

void RegisterServicesNet() {
    static bool done = false;
    if (done) return;
    done = true;
    // Nothing to register.
}

namespace {
// Bridge until the app calls every Register function itself; removed with the static registrations.
[[maybe_unused]] const bool registered = (RegisterServicesNet(), true);
}  // namespace

}  // namespace peekaro
