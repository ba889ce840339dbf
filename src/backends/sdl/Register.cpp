/*
 * Registers the engine libraries this backend relies on and then installs the SDL rasterizer, once
 * per process however often it is called.
 */
#include "backends/sdl/Register.h"

#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"

namespace peekaro {

// In SdlRasterizer.cpp.
void InstallSdlRasterizer();

void RegisterBackendsSdl() {
    static bool registered = false;
    if (registered) return;
    // Set first, so a call made during registration returns at once.
    registered = true;
    RegisterEngineAudio();
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineRender();
    InstallSdlRasterizer();
}

}  // namespace peekaro
