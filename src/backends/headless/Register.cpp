/*
 * Registers the SDL backend and the engine libraries headless runs need, once per process.
 */
#include "backends/headless/Register.h"

#include "backends/sdl/Register.h"
#include "engine/core/Register.h"
#include "engine/input/Register.h"
#include "engine/render/Register.h"

namespace peekaro {

void RegisterBackendsHeadless() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls, so a nested call returns at once.
    registered = true;
    RegisterBackendsSdl();
    RegisterEngineCore();
    RegisterEngineInput();
    RegisterEngineRender();
}

}  // namespace peekaro
