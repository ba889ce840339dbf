// The registrations of the libraries this test program links.

#include "game/startup/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameStartup();
}

}  // namespace peekaro::testing
