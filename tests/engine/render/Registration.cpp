// The registrations of the libraries this test program links.

#include "app/Registration.h"
#include "backends/headless/Register.h"
#include "backends/sdl/Register.h"
#include "engine/render/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineRender();
    RegisterBackendsSdl();
    RegisterBackendsHeadless();
    RegisterAll();
}

}  // namespace peekaro::testing
