// The registrations of the libraries this test program links.

#include "game/remote/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameRemote();
}

}  // namespace peekaro::testing
