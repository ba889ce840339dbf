// The registrations of the libraries this test program links.

#include "engine/ui/Register.h"
#include "game/play/Register.h"
#include "game/screens/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGamePlay();
    RegisterGameScreens();
    RegisterEngineUi();
}

}  // namespace peekaro::testing
