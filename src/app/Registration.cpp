/*
 * Calls the libraries' Register functions in one fixed order and then adds the scenes that belong
 * to the app itself. Because the order is written out as plain calls, it does not depend on static
 * initialization, whose order across source files C++ leaves open. The calls also refer to each
 * library directly, so the linker keeps the code behind them even when nothing else uses it. A new
 * library needs its header and its call here, placed after the libraries it builds on.
 */
#include "app/Registration.h"

#include "app/ShowcaseScene.h"
#include "backends/headless/Register.h"
#include "backends/sdl/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/core/SceneRegistry.h"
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
#include "game/art/Register.h"
#include "game/common/Register.h"
#include "game/leveldata/Register.h"
#include "game/menu/Register.h"
#include "game/play/Register.h"
#include "game/remote/Register.h"
#include "game/save/Register.h"
#include "game/screens/Register.h"
#include "game/screens/ads/SplashDemoScene.h"
#include "game/sound/Register.h"
#include "game/startup/Register.h"
#include "game/timers/Register.h"
#include "game/tutorial/Register.h"
#include "services/ads/Register.h"
#include "services/analytics/Register.h"
#include "services/config/Register.h"
#include "services/connectivity/Register.h"
#include "services/net/Register.h"
#include "services/remote/Register.h"

namespace peekaro {

void RegisterAll() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a Register function that led back here would return at once
    // instead of starting the list again. It is a plain bool without a lock, so the first call has
    // to finish before another thread may call.
    registered = true;
    // The engine, its backends, the service stand-ins, then the game: each library after those it
    // builds on.
    RegisterEngineLog();
    RegisterEngineCore();
    RegisterEngineStorage();
    RegisterEngineSerialize();
    RegisterEngineTween();
    RegisterEngineInput();
    RegisterEnginePhysics();
    RegisterEngineRender();
    RegisterEngineUi();
    RegisterEngineGestures();
    RegisterEngineAudio();
    RegisterEngineDevice();
    RegisterBackendsSdl();
    RegisterBackendsHeadless();
    RegisterServicesNet();
    RegisterServicesConfig();
    RegisterServicesRemote();
    RegisterServicesAnalytics();
    RegisterServicesConnectivity();
    RegisterServicesAds();
    RegisterGameCommon();
    RegisterGameSave();
    RegisterGameRemote();
    RegisterGameAnalytics();
    RegisterGameStartup();
    RegisterGameAds();
    RegisterGameTimers();
    RegisterGameArt();
    RegisterGameSound();
    RegisterGameMenu();
    RegisterGamePlay();
    RegisterGameTutorial();
    RegisterGameLeveldata();
    RegisterGameScreens();

    // A scene without objects, not even a camera, for runs of the runner itself.
    SceneRegistry::RegisterBuilder("Empty", [](Scene&) {});
    SceneRegistry::RegisterBuilder("Showcase", BuildShowcaseScene);
    // The ad test screen, reached with --scene SplashDemo.
    SceneRegistry::RegisterBuilder("SplashDemo", BuildSplashDemoScene);
}

}  // namespace peekaro
