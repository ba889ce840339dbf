/*
 * Registers this library's components once, calling the registration of the libraries it depends
 * on first.
 */
#include "game/sound/Register.h"

#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/serialize/Register.h"
#include "engine/tween/Register.h"
#include "game/art/Register.h"
#include "game/save/Register.h"

namespace peekaro {

// Each in its component's source file.
void RegisterAudioManagerComponent();
void RegisterCustomToggleComponent();
void RegisterSoundManagerComponent();

void RegisterGameSound() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so if one of those libraries led back here the nested call would
    // return at once instead of recursing without end.
    registered = true;
    RegisterEngineAudio();
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineSerialize();
    RegisterEngineTween();
    RegisterGameArt();
    RegisterGameSave();
    RegisterAudioManagerComponent();
    RegisterCustomToggleComponent();
    RegisterSoundManagerComponent();
}

}  // namespace peekaro
