/*
 * Creates one object per service in the given scene and sets up its component, with the ping host
 * taken from the current services configuration.
 */
#include "game/screens/splash/LongLivedObjects.h"

#include "engine/core/Scene.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/remote/RemoteConfigManager.h"
#include "game/startup/InternetSpeedEstimator.h"
#include "services/config/ServicesConfig.h"

namespace peekaro {

void AddLongLivedObjects(Scene& scene) {
    SceneObject* remote = scene.CreateObject("RemoteConfigManager");
    remote->AddComponent<RemoteConfigManager>()->remoteConfigVariables =
        DefaultRemoteConfigVariables();

    SceneObject* analyticsObject = scene.CreateObject("FirebaseAnalytics");
    auto* analytics = analyticsObject->AddComponent<FirebaseAnalytics>();

    SceneObject* probeObject = scene.CreateObject("InternetSpeedEstimator");
    auto* probe = probeObject->AddComponent<InternetSpeedEstimator>();
    probe->pingAddress = services::CurrentServicesConfig().connectivity.pingHost;
    // The analytics object has to be created before the probe, since the probe is handed a pointer
    // to its component here.
    probe->firebaseAnalytics = analytics;
}

}  // namespace peekaro
