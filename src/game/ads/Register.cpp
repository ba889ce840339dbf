#include "game/ads/Register.h"

#include "engine/device/Register.h"
#include "engine/log/Register.h"

namespace peekaro {

void RegisterGameAds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineDevice();
    RegisterEngineLog();
}

}  // namespace peekaro
