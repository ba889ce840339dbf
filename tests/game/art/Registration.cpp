// The registrations of the libraries this test program links.

#include "game/art/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameArt();
}

}  // namespace peekaro::testing
