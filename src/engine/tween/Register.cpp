/*
 * Brings up the tween module once, registering the core, log and serialize libraries before the
 * enumerations and the component that build on them.
 */
#include "engine/tween/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/Register.h"

namespace peekaro {

// In TweenAnimation.cpp.
void RegisterTweenAnimationEnums();
void RegisterTweenAnimationComponent();

void RegisterEngineTween() {
    static bool registered = false;
    if (registered) return;
    // Set first, so a nested call returns at once.
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterTweenAnimationEnums();
    RegisterTweenAnimationComponent();
}

}  // namespace peekaro
