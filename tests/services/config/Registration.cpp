// The registrations of the libraries this test program links.

#include "services/config/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterServicesConfig();
}

}  // namespace peekaro::testing
