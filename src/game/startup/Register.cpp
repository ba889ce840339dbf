/*
 * Makes the connection probe known to the component registry, after registering the modules it
 * builds on. The strings are the names under which fields and operations are registered, so
 * renaming a C++ member does not change them.
 */
#include "game/startup/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/analytics/Register.h"
#include "game/startup/InternetSpeedEstimator.h"
#include "services/connectivity/Register.h"

namespace peekaro {

void RegisterGameStartup() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call that leads back here returns at once instead of
    // recursing.
    done = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterServicesConnectivity();
    RegisterGameAnalytics();
    // The running totals, the grade and pingFactory are not registered; they start from their
    // defaults in the class.
    serialize::ComponentTypeBuilder<InternetSpeedEstimator>("InternetSpeedEstimator")
        .Field("pingAddress", &InternetSpeedEstimator::pingAddress)
        .Field("numberOfPings", &InternetSpeedEstimator::numberOfPings)
        .Field("DelayToCheckAgain", &InternetSpeedEstimator::DelayToCheckAgain)
        .Field("firebaseAnalytics", &InternetSpeedEstimator::firebaseAnalytics)
        .Operation("CheckInternetSpeed", &InternetSpeedEstimator::CheckInternetSpeed)
        .Operation("InitAllSDKS", &InternetSpeedEstimator::InitAllSDKS)
        .Operation("InitFirebaseOnly", &InternetSpeedEstimator::InitFirebaseOnly);
}

}  // namespace peekaro
