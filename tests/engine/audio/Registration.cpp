// The registrations of the libraries this test program links.

#include "backends/sdl/Register.h"
#include "engine/audio/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineAudio();
    RegisterBackendsSdl();
}

}  // namespace peekaro::testing
