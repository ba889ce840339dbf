#pragma once
// How the ads read the remote configuration: whether its manager exists, its flags and numbers
// by placeholder, the local override of a flag, and its start sequence. Unless a test installs
// its own, the hooks read RemoteConfigManager::Instance when called; without a manager every
// reader treats its remote value as off.

#include <cstdint>
#include <functional>

#include "game/remote/AdPlaceholders.h"

namespace peekaro {

class AdsRemoteValues {
  public:
    struct Hooks {
        std::function<bool()> hasManager;  // RemoteConfigManager::Instance is present
        std::function<bool(AD_Placeholders)> getBool;
        std::function<int32_t(AD_Placeholders)> getInt;
        std::function<void(AD_Placeholders, bool)> setCustomBool;  // SetCustomBoolPlaceholder
        std::function<bool()> isInitialized;
        std::function<void()> startInitialization;  // the manager's start sequence
    };
    static void Install(Hooks hooks);
    // Back to the hooks over RemoteConfigManager::Instance.
    static void Clear();
    static Hooks ManagerHooks();

    static bool HasManager();
    // False / 0 when the manager is absent.
    static bool GetBool(AD_Placeholders placeholder);
    static int32_t GetInt(AD_Placeholders placeholder);
    static void SetCustomBoolPlaceholder(AD_Placeholders placeholder, bool value);
    static bool IsInitialized();
    static void StartInitialization();

  private:
    static Hooks& Current();
};

// The values the build uses until the remote configuration manager is wired in: the scene
// defaults of every placeholder the ads read, cached in the store under the placeholder's name
// as the manager caches them, so a local override survives a restart.
class AdsRemoteDefaults {
  public:
    // Reads the cached values over the defaults and installs them as the hooks above.
    static void Install();
    static int32_t DefaultValue(AD_Placeholders placeholder);
    // Changes a value for this run (tests, the ad test screen).
    static void Set(AD_Placeholders placeholder, int32_t value);
};

}  // namespace peekaro
