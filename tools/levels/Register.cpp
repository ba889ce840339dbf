/*
 * Gathers the registration calls of the SDL backend, the engine modules and the game modules
 * behind one function. The tool calls it at startup, and a static flag turns repeated calls into
 * no-ops.
 */
#include "Register.h"

#include "backends/sdl/Register.h"
#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/Register.h"
#include "game/common/Register.h"
#include "game/leveldata/Register.h"
#include "game/play/Register.h"
#include "game/screens/Register.h"

namespace peekaro {

void RegisterToolsLevels() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call returns at once.
    registered = true;
    RegisterBackendsSdl();
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEnginePhysics();
    RegisterEngineRender();
    RegisterEngineSerialize();
    RegisterGameCommon();
    RegisterGameLeveldata();
    RegisterGamePlay();
    RegisterGameScreens();
}

}  // namespace peekaro
