// The ads' remote values read from the remote configuration manager alive at the moment.

#include "game/ads/AdsRemoteValues.h"
#include "game/remote/RemoteConfigManager.h"

namespace peekaro {

// The hooks capture nothing and look the manager up again on each call. A set stored before the
// manager exists therefore starts working once Instance is filled, and falls back to the off
// values when Instance empties; no reinstall is needed.
AdsRemoteValues::Hooks AdsRemoteValues::ManagerHooks() {
    Hooks hooks;
    hooks.hasManager = [] { return static_cast<bool>(RemoteConfigManager::Instance); };
    hooks.getBool = [](AD_Placeholders placeholder) {
        RemoteConfigManager* manager = RemoteConfigManager::Instance.get();
        return manager && manager->GetRemoteConfigBoolValue(placeholder);
    };
    hooks.getInt = [](AD_Placeholders placeholder) {
        RemoteConfigManager* manager = RemoteConfigManager::Instance.get();
        // A caller cannot tell an absent manager from a value of 0; hasManager makes that
        // distinction.
        return manager ? manager->GetRemoteConfigIntegerValue(placeholder) : 0;
    };
    hooks.setCustomBool = [](AD_Placeholders placeholder, bool value) {
        if (RemoteConfigManager* manager = RemoteConfigManager::Instance.get())
            manager->SetCustomBoolPlaceholder(placeholder, value);
    };
    hooks.isInitialized = [] {
        RemoteConfigManager* manager = RemoteConfigManager::Instance.get();
        // A missing manager counts as not initialized.
        return manager && manager->isInitialized;
    };
    hooks.startInitialization = [] {
        if (RemoteConfigManager* manager = RemoteConfigManager::Instance.get())
            manager->InitializeAfterInternet();
    };
    return hooks;
}

}  // namespace peekaro
