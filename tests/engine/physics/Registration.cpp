// The registrations of the libraries this test program links.

#include "engine/physics/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEnginePhysics();
}

}  // namespace peekaro::testing
