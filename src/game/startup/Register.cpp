#include "game/startup/Register.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/analytics/Register.h"
#include "game/startup/InternetSpeedEstimator.h"
#include "services/connectivity/Register.h"

namespace peekaro {

void RegisterGameStartup() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesConnectivity();
    RegisterGameAnalytics();
    serialize::ComponentTypeBuilder<InternetSpeedEstimator>("InternetSpeedEstimator")
        .Field("pingAddress", &InternetSpeedEstimator::pingAddress)
        .Field("numberOfPings", &InternetSpeedEstimator::numberOfPings)
        .Field("DelayToCheckAgain", &InternetSpeedEstimator::DelayToCheckAgain)
        .Field("firebaseAnalytics", &InternetSpeedEstimator::firebaseAnalytics)
        .Operation("CheckInternetSpeed", &InternetSpeedEstimator::CheckInternetSpeed)
        .Operation("InitAllSDKS", &InternetSpeedEstimator::InitAllSDKS)
        .Operation("InitFirebaseOnly", &InternetSpeedEstimator::InitFirebaseOnly);
}

namespace {
// Bridge until the app calls every Register function itself; removed with the static registrations.
[[maybe_unused]] const bool registered = (RegisterGameStartup(), true);
}  // namespace

}  // namespace peekaro
