// The registrations of the libraries this test program links.

#include "engine/log/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineLog();
}

}  // namespace peekaro::testing
