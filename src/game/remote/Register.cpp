/*
 * Makes the remote configuration known to the scene-file machinery. The engine and service
 * registrations it builds on run first, then the two enumerations are registered, and last the
 * manager component, whose table entries have fields of those enumeration types.
 */
#include "game/remote/Register.h"

#include <string>
#include <utility>
#include <vector>
#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/Register.h"
#include "engine/storage/Register.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/EnumRegistry.h"
#include "game/remote/RemoteConfigManager.h"
#include "game/remote/RemoteConfigVariableCodec.h"
#include "services/remote/Register.h"

namespace peekaro {

void RegisterGameRemote() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call that came back here would return at once instead of
    // recursing.
    done = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterEngineStorage();
    RegisterServicesRemote();

    // The name list is built from AllAdPlaceholders, so the names in scene files and the keys in
    // the store come from one place.
    std::vector<std::pair<std::string, int64_t>> members;
    for (AD_Placeholders p : AllAdPlaceholders())
        members.emplace_back(std::string(AdPlaceholderName(p)), static_cast<int64_t>(p));
    serialize::RegisterEnumInfo(std::type_index(typeid(AD_Placeholders)), "AD_Placeholders",
                                std::move(members));
    serialize::RegisterEnum<RemoteConfigVariableType>(
        "RemoteConfigVariableType", {{"BoolType", RemoteConfigVariableType::BoolType},
                                     {"IntegerType", RemoteConfigVariableType::IntegerType},
                                     {"FloatType", RemoteConfigVariableType::FloatType},
                                     {"StringType", RemoteConfigVariableType::StringType}});

    // The field names are the keys a scene file uses, so renaming one here breaks files that
    // already contain it.
    serialize::ComponentTypeBuilder<RemoteConfigManager>("RemoteConfigManager")
        .Field("isInitialized", &RemoteConfigManager::isInitialized)
        .Field("remoteConfigVariables", &RemoteConfigManager::remoteConfigVariables)
        .Operation("InitializeAfterInternet", &RemoteConfigManager::InitializeAfterInternet);
}

}  // namespace peekaro
