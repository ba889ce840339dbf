// The registrations of the libraries this test program links.

#include "engine/storage/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineStorage();
}

}  // namespace peekaro::testing
