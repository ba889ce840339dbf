// The registrations of the libraries this test program links.

#include "engine/log/Register.h"
#include "engine/storage/Register.h"
#include "game/save/Register.h"
#include "game/screens/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterEngineLog();
    RegisterEngineStorage();
    RegisterGameSave();
    RegisterGameScreens();
}

}  // namespace peekaro::testing
