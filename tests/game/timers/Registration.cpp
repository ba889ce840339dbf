// The registrations of the libraries this test program links.

#include "game/timers/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameTimers();
}

}  // namespace peekaro::testing
