/*
 * Registers the core and log libraries once, then makes LoadSceneFile the loader that SceneManager
 * uses for scene files.
 */
#include "engine/serialize/Register.h"

#include "engine/core/Register.h"
#include "engine/core/Scene.h"
#include "engine/log/Register.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro {

void RegisterEngineSerialize() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    SceneManager::SetFileLoader(&serialize::LoadSceneFile);
}

}  // namespace peekaro
