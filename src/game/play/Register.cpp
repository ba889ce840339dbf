/*
 * Brings up the type registrations the gameplay scenes depend on, in one fixed sequence. A single
 * entry point first runs the registration of the engine and game libraries, then that of the
 * enumerations, and last that of the play and HUD components. A static flag makes the sequence run
 * once per process.
 */
#include "game/play/Register.h"

#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/gestures/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"
#include "engine/tween/Register.h"
#include "engine/ui/Register.h"
#include "game/ads/Register.h"
#include "game/analytics/Register.h"
#include "game/common/Register.h"
#include "game/menu/Register.h"
#include "game/remote/Register.h"
#include "game/save/Register.h"
#include "game/sound/Register.h"
#include "game/timers/Register.h"

namespace peekaro {

// Each in its own source file, of play/ or hud/.
void RegisterPlayEnums();
// These functions are declared here rather than in a header, so a new component needs both a
// declaration here and a call in RegisterGamePlay.
void RegisterCameraClampComponent();
void RegisterCameraControllerComponent();
void RegisterDetectableObjectComponent();
void RegisterGameTestManagerComponent();
void RegisterObjectsDetectorManagerComponent();
void RegisterPeekaroGameManagerComponent();
void RegisterPeekaroLevelComponent();
void RegisterPeekaroUIManagerComponent();
void RegisterScrollViewItemComponent();

void RegisterLevelFailedByOutOfMovesComponent();
void RegisterLevelFailedByTimerComponent();
void RegisterLimitViewsComponent();

void RegisterGamePlay() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls, so a registration that led back here would return at once instead of
    // recursing.
    registered = true;
    RegisterGameAnalytics();
    RegisterGameRemote();
    RegisterEngineAudio();
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineGestures();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEnginePhysics();
    RegisterEngineRender();
    RegisterEngineSerialize();
    RegisterEngineStorage();
    RegisterEngineTween();
    RegisterEngineUi();
    RegisterGameAds();
    RegisterGameCommon();
    RegisterGameMenu();
    RegisterGameSave();
    RegisterGameSound();
    RegisterGameTimers();
    // The enumerations precede the components, so their names are already known when component
    // fields are registered. Keep new components below this line.
    RegisterPlayEnums();
    RegisterCameraClampComponent();
    RegisterCameraControllerComponent();
    RegisterDetectableObjectComponent();
    RegisterGameTestManagerComponent();
    RegisterObjectsDetectorManagerComponent();
    RegisterPeekaroGameManagerComponent();
    RegisterPeekaroLevelComponent();
    RegisterPeekaroUIManagerComponent();
    RegisterScrollViewItemComponent();
    RegisterLevelFailedByOutOfMovesComponent();
    RegisterLevelFailedByTimerComponent();
    RegisterLimitViewsComponent();
}

}  // namespace peekaro
