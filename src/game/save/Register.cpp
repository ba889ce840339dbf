/*
 * Runs the storage and common registrations on the first call; later calls return at once.
 */
#include "game/save/Register.h"

#include "engine/storage/Register.h"
#include "game/common/Register.h"

namespace peekaro {

void RegisterGameSave() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineStorage();
    RegisterGameCommon();
}

}  // namespace peekaro
