// The registrations of the libraries this test program links.

#include "backends/headless/Register.h"
#include "backends/sdl/Register.h"
#include "engine/ui/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineUi();
    RegisterBackendsSdl();
    RegisterBackendsHeadless();
}

}  // namespace peekaro::testing
