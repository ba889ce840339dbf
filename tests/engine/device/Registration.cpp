// The registrations of the libraries this test program links.

#include "backends/sdl/Register.h"
#include "engine/device/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineDevice();
    RegisterBackendsSdl();
}

}  // namespace peekaro::testing
