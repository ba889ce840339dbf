// "SplashDemo": the ad test screen, reached with --scene SplashDemo.
#include "app/SceneRegistry.h"
#include "game/screens/ads/SplashDemoScene.h"

namespace peekaro {
namespace {

const SceneRegistration splashDemo("SplashDemo", BuildSplashDemoScene);

}  // namespace
}  // namespace peekaro
