// The registrations of the libraries this test program links.

#include "app/Registration.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterAll();
}

}  // namespace peekaro::testing
