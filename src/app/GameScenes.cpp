// The game's scenes built in code. The build list takes them in its fixed order ("Consent",
// "SplashScreen", "MainMenu", "Peekaro"); those without a builder yet are left out.
#include "app/SceneRegistry.h"
#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro {
namespace {

const SceneRegistration gameplay("Peekaro", BuildGameplayScene);

}  // namespace
}  // namespace peekaro
