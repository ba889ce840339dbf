// The registrations of the libraries this test program links.

#include "backends/headless/Register.h"
#include "game/menu/Register.h"
#include "game/play/Register.h"
#include "game/screens/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameMenu();
    RegisterGamePlay();
    RegisterGameScreens();
    RegisterBackendsHeadless();
}

}  // namespace peekaro::testing
