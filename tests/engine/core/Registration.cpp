// The registrations of the libraries this test program links.

#include "engine/core/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineCore();
}

}  // namespace peekaro::testing
