#include "game/analytics/Register.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "services/analytics/Register.h"

namespace peekaro {

void RegisterGameAnalytics() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesAnalytics();
    serialize::ComponentTypeBuilder<FirebaseAnalytics>("FirebaseAnalytics")
        .Operation("InitializedFirebase", &FirebaseAnalytics::InitializedFirebase)
        .Operation("InitializeMax", &FirebaseAnalytics::InitializeMax)
        .Operation("InitilizeMessaging", &FirebaseAnalytics::InitilizeMessaging);
}

namespace {
// Bridge until the app calls every Register function itself; removed with the static registrations.
[[maybe_unused]] const bool registered = (RegisterGameAnalytics(), true);
}  // namespace

}  // namespace peekaro
