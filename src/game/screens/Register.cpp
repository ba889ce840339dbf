/*
 * Gathers the registration calls of the engine and game libraries into one function, then adds the
 * content built on them: two scene builders, two parts of the gameplay scene and the tutorial
 * prefab. Libraries come first and scene content last, and a new library or scene belongs in the
 * matching half. The builders and lambdas are only handed over here, and each creates its objects
 * later in the scene it is given.
 */
#include "game/screens/Register.h"

#include "engine/core/Register.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gestures/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/Prefab.h"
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
#include "game/screens/LoadingScreen.h"
#include "game/screens/ads/ScreenAds.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "game/screens/gameplay/TutorialOverlay.h"
#include "game/screens/menu/MainMenuScene.h"
#include "game/sound/Register.h"
#include "game/startup/Register.h"
#include "game/timers/Register.h"
#include "game/tutorial/Register.h"

namespace peekaro {

// In TapTolerance.cpp.
void RegisterTapToleranceComponent();

void RegisterGameScreens() {
    // Set before the work starts, so a nested call made during registration returns at once as
    // well.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterGameAnalytics();
    RegisterGameRemote();
    RegisterGameStartup();
    RegisterEngineCore();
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
    RegisterGameArt();
    RegisterGameCommon();
    RegisterGameLeveldata();
    RegisterGameMenu();
    RegisterGamePlay();
    RegisterGameSave();
    RegisterGameSound();
    RegisterGameTimers();
    RegisterGameTutorial();
    RegisterTapToleranceComponent();
    // These strings are lookup keys, so a rename here has to be matched wherever the scene is
    // asked for by name.
    SceneRegistry::RegisterBuilder("MainMenu", BuildMainMenuScene);
    SceneRegistry::RegisterBuilder("Peekaro", BuildGameplayScene);
    // Up while the gameplay manager loads the level; the level takes it away once it is set up.
    AddGameplayScenePart("LoadingScreen", 90,
                         [](GameplaySceneContext& c) { BuildLoadingScreen(c.scene, true); });
    // Adds the part named "Ads", whose lambda looks up the gameplay canvas when it runs.
    AddGameplayScreenAdsPart();
    serialize::PrefabRegistry::Register(kTutorialSetPrefab, [](Scene& scene, Transform* parent) {
        return BuildTutorialSet(scene, parent);
    });
}

}  // namespace peekaro
