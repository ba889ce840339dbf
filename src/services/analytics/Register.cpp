#include "services/analytics/Register.h"

#include "services/config/Register.h"

namespace peekaro {

void RegisterServicesAnalytics() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesConfig();
}

namespace {
// Bridge until the app calls every Register function itself; removed with the static registrations.
[[maybe_unused]] const bool registered = (RegisterServicesAnalytics(), true);
}  // namespace

}  // namespace peekaro
