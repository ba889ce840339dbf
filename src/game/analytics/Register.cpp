/*
 * Makes FirebaseAnalytics known to the component registry, after registering the engine and
 * service modules listed before it. The builder binds three methods to name strings, so renaming a
 * method in C++ leaves the registered name unchanged as long as its string is kept.
 */
#include "game/analytics/Register.h"

#include "engine/core/Register.h"
#include "engine/device/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "services/analytics/Register.h"
#include "services/connectivity/Register.h"
#include "services/net/Register.h"

namespace peekaro {

void RegisterGameAnalytics() {
    static bool done = false;
    if (done) return;
    // Set before the nested registrations, so a call that came back here during them would return
    // at once.
    done = true;
    RegisterEngineCore();
    RegisterEngineDevice();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterEngineStorage();
    RegisterServicesConnectivity();
    RegisterServicesNet();
    RegisterServicesAnalytics();
    serialize::ComponentTypeBuilder<FirebaseAnalytics>("FirebaseAnalytics")
        .Operation("InitializedFirebase", &FirebaseAnalytics::InitializedFirebase)
        .Operation("InitializeMax", &FirebaseAnalytics::InitializeMax)
        .Operation("InitilizeMessaging", &FirebaseAnalytics::InitilizeMessaging);
}

}  // namespace peekaro
