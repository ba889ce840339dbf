/*
 * Brings the component types of this folder into the registry by calling one function per
 * component, behind a run-once flag.
 */
#include "game/leveldata/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/Register.h"

namespace peekaro {

// Each in its component's source file.
void RegisterAutoLevelDataFetcherComponent();
void RegisterLeveDataFetcherAndGeneratorWithSOComponent();
void RegisterPropDataComponent();

void RegisterGameLeveldata() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls, so a call arriving back here during registration returns at once.
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterAutoLevelDataFetcherComponent();
    RegisterLeveDataFetcherAndGeneratorWithSOComponent();
    RegisterPropDataComponent();
}

}  // namespace peekaro
