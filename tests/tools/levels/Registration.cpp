// The registrations of the libraries this test program links.

#include "levels/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterToolsLevels();
}

}  // namespace peekaro::testing
