/*
 * Registers the modules the timers depend on, then the interstitial timer's own component type,
 * once per process.
 */
#include "game/timers/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"
#include "engine/ui/Register.h"
#include "game/ads/Register.h"

namespace peekaro {

void RegisterTimerBasedFunctionInvokerComponent();

void RegisterGameTimers() {
    static bool registered = false;
    if (registered) return;
    // Set first, so that a nested call through another module's registration ends at the guard
    // above.
    registered = true;
    RegisterEngineSerialize();
    RegisterEngineUi();
    RegisterGameAds();
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineStorage();
    RegisterTimerBasedFunctionInvokerComponent();
}

}  // namespace peekaro
