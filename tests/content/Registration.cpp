// The registrations of the libraries this test program links.

#include "app/Registration.h"
#include "game/screens/Register.h"
#include "levels/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameScreens();
    RegisterAll();
    RegisterToolsLevels();
}

}  // namespace peekaro::testing
