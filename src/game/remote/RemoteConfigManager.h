#pragma once
// The remote variables that steer advertising and a few game features, by placeholder. At start
// the manager loads their cached copies from the store, asks the remote-configuration client for
// the current configuration, copies it into the table and caches it again. One live instance
// survives scene loads; readers test Instance before use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/remote/RemoteConfigVariable.h"

namespace peekaro {

namespace services {
class RemoteConfigClient;
}

class RemoteConfigManager : public Component {
  public:
    const char* TypeName() const override { return "RemoteConfigManager"; }

    static inline Ref<RemoteConfigManager> Instance;

    bool isInitialized = false;
    std::vector<RemoteConfigVariable> remoteConfigVariables;

    // Sent with every fetch; this game sets no attributes.
    struct userAttributes {};
    struct appAttributes {};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool GetRemoteConfigBoolValue(AD_Placeholders placeholder) const;
    int32_t GetRemoteConfigIntegerValue(AD_Placeholders placeholder) const;
    float GetRemoteConfigFloatValue(AD_Placeholders placeholder) const;
    std::string GetRemoteConfigStringValue(AD_Placeholders placeholder) const;

    void SetCustomBoolPlaceholder(AD_Placeholders placeholder, bool value);
    void InitializeAfterInternet();

    // Completion handler of a fetch; the response is not examined.
    void ApplyRemoteConfig();
    void GetRemoteConfigValues();
    void SaveRemoteConfigValues();
    void UpdateRemoteConfigVariableValues();

    // What a task of the start sequence ended with: empty, or its error.
    struct TaskResult {
        bool done = false;
        std::string error;
    };
    // Initialises the services client and signs in when no user is signed in.
    Routine InitializeRemoteConfigAsync(std::shared_ptr<TaskResult> result);

    static bool ConvertIntegerToBool(int32_t value) { return value != 0; }
    static int32_t ConvertBoolToInteger(bool value) { return value ? 1 : 0; }

    // The start sequence of this run is running.
    bool starting() const { return startTask_.IsRunning(); }

  private:
    Routine StartSequence();
    void StartTask();
    const RemoteConfigVariable* Find(AD_Placeholders placeholder) const;

    RoutineHandle startTask_;
    std::shared_ptr<services::RemoteConfigClient> subscribed_;
    ListenerId fetchListener_ = 0;
};

}  // namespace peekaro
