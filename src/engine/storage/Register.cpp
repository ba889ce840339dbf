/*
 * Registers the engine log this code needs, once however often it is called.
 */
#include "engine/storage/Register.h"

#include "engine/log/Register.h"

namespace peekaro {

void RegisterEngineStorage() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineLog();
}

}  // namespace peekaro
