// The registrations of the libraries this test program links.

#include "game/save/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameSave();
}

}  // namespace peekaro::testing
