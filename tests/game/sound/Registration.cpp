// The registrations of the libraries this test program links.

#include "backends/headless/Register.h"
#include "game/sound/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameSound();
    RegisterBackendsHeadless();
}

}  // namespace peekaro::testing
