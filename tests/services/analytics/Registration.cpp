// The registrations of the libraries this test program links.

#include "services/analytics/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterServicesAnalytics();
}

}  // namespace peekaro::testing
