// The registrations of the libraries this test program links.

#include "engine/tween/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineTween();
}

}  // namespace peekaro::testing
