// The main menu scene, built in code; the build list puts it after "SplashScreen".
#include "app/SceneRegistry.h"
#include "game/screens/menu/MainMenuScene.h"

namespace peekaro {
namespace {

const SceneRegistration mainMenu("MainMenu", BuildMainMenuScene);

}  // namespace
}  // namespace peekaro
