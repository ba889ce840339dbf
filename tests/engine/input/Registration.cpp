// The registrations of the libraries this test program links.

#include "engine/gestures/Register.h"
#include "engine/input/Register.h"
#include "engine/render/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineInput();
    RegisterEngineRender();
    RegisterEngineGestures();
}

}  // namespace peekaro::testing
