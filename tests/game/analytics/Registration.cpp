// The registrations of the libraries this test program links.

#include "game/analytics/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameAnalytics();
}

}  // namespace peekaro::testing
