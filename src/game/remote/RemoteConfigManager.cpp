/*
 * Keeps a table of remote variables in step with two sources: the local store and the
 * remote-configuration client. A start sequence first loads the cached values, then initialises
 * the client if the network is reachable, subscribes to completed fetches and starts one. When a
 * fetch completes, the listener copies the client's values into the table and writes them back to
 * the store. Readers see only the table, so they get cached values until that happens. Each
 * entry's variableType decides which of its four values takes part in these copies.
 */
#include "game/remote/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "services/remote/RemoteConfigClient.h"

namespace peekaro {
namespace {

// A type that came in as a bare number may match no enumerator. Such an entry is left out of the
// type list sent to the client, where ClientType would otherwise turn it into Bool.
bool KnownType(RemoteConfigVariableType t) {
    switch (t) {
        case RemoteConfigVariableType::BoolType:
        case RemoteConfigVariableType::IntegerType:
        case RemoteConfigVariableType::FloatType:
        case RemoteConfigVariableType::StringType:
            return true;
    }
    return false;
}

services::RemoteValueType ClientType(RemoteConfigVariableType t) {
    switch (t) {
        case RemoteConfigVariableType::IntegerType:
            return services::RemoteValueType::Integer;
        case RemoteConfigVariableType::FloatType:
            return services::RemoteValueType::Float;
        case RemoteConfigVariableType::StringType:
            return services::RemoteValueType::String;
        default:
            return services::RemoteValueType::Bool;
    }
}

std::string Key(AD_Placeholders p) {
    return std::string(AdPlaceholderName(p));
}

}  // namespace

void RemoteConfigManager::Awake() {
    // A second manager, for instance from a scene loaded again, removes its whole scene object and
    // leaves the first one in place. Its OnDestroy then leaves Instance alone, because that does
    // not point to it.
    if (Instance && Instance.get() != this) {
        Destroy(sceneObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(sceneObject());
}

void RemoteConfigManager::Start() {
    StartTask();
}

void RemoteConfigManager::OnDestroy() {
    // The listener is removed from the client it was added to, not from Current(), which may be
    // another client by now.
    if (subscribed_) subscribed_->fetchCompleted.RemoveListener(fetchListener_);
    subscribed_.reset();
    if (Instance.get() == this) Instance.reset();
}

void RemoteConfigManager::StartTask() {
    // Start and InitializeAfterInternet both lead here. While one sequence is still waiting, a
    // second request is dropped, so two sequences never run side by side.
    if (startTask_.IsRunning()) return;
    startTask_ = StartRoutine(StartSequence());
}

void RemoteConfigManager::InitializeAfterInternet() {
    // isInitialized turns true only in ApplyRemoteConfig, so a sequence that ended early on an
    // error can be started again from here.
    if (!isInitialized) StartTask();
}

Routine RemoteConfigManager::StartSequence() {
    // Runs before the first wait, so readers have the last cached values while the client is still
    // working.
    UpdateRemoteConfigVariableValues();
    std::shared_ptr<services::RemoteConfigClient> client = services::RemoteConfigClient::Current();
    if (!client) {
        log::Warning(
            "RemoteConfigManager: no remote configuration client; the cached values "
            "stay");
        co_return;
    }
    // When the network is unreachable, initialisation and sign-in are skipped, but the
    // subscription and the fetch below still go ahead.
    if (client->IsNetworkReachable()) {
        auto init = std::make_shared<TaskResult>();
        co_await InitializeRemoteConfigAsync(init);
        if (!init->error.empty()) co_return;
    }
    // A repeated sequence with the same client keeps its listener, since adding another would
    // apply each fetch twice. The listener is in place before Fetch is called, so a fetch that
    // completes quickly is not missed.
    if (subscribed_ != client) {
        if (subscribed_) subscribed_->fetchCompleted.RemoveListener(fetchListener_);
        Ref<RemoteConfigManager> self(this);
        fetchListener_ = client->fetchCompleted.AddListener([self] {
            if (RemoteConfigManager* m = self.get()) m->ApplyRemoteConfig();
        });
        subscribed_ = client;
    }
    // The client is told the type of each key before the fetch starts.
    services::RemoteValueTypes types;
    for (const RemoteConfigVariable& v : remoteConfigVariables)
        if (KnownType(v.variableType))
            types.emplace(Key(v.placeholderName), ClientType(v.variableType));
    client->SetValueTypes(std::move(types));
    // The callback shares ownership of the result, so it can still write to it if this routine has
    // gone before the fetch ends.
    auto fetch = std::make_shared<TaskResult>();
    client->Fetch(nlohmann::json::object(), nlohmann::json::object(),
                  [fetch](const std::string& error) {
                      fetch->error = error;
                      fetch->done = true;
                  });
    const Until fetched([fetch] { return fetch->done; });
    co_await fetched;
}

// Reports through the shared result, which the caller creates and reads after the wait. Each path
// sets done, and an empty error means success.
Routine RemoteConfigManager::InitializeRemoteConfigAsync(std::shared_ptr<TaskResult> result) {
    std::shared_ptr<services::RemoteConfigClient> client = services::RemoteConfigClient::Current();
    if (!client) {
        result->error = "no remote configuration client";
        result->done = true;
        co_return;
    }
    auto init = std::make_shared<TaskResult>();
    client->Initialize([init](const std::string& error) {
        init->error = error;
        init->done = true;
    });
    const Until initialized([init] { return init->done; });
    co_await initialized;
    if (init->error.empty() && !client->IsSignedIn()) {
        auto signIn = std::make_shared<TaskResult>();
        client->SignInAnonymously([signIn](const std::string& error) {
            signIn->error = error;
            signIn->done = true;
        });
        const Until signedIn([signIn] { return signIn->done; });
        co_await signedIn;
        // The error was empty when this branch was entered, so copying the sign-in outcome over it
        // loses nothing.
        init->error = signIn->error;
    }
    result->error = init->error;
    result->done = true;
}

// The order matters: the table must be filled from the client before it is saved, or the old
// values would be written back to the cache.
void RemoteConfigManager::ApplyRemoteConfig() {
    isInitialized = true;
    GetRemoteConfigValues();
    SaveRemoteConfigValues();
    log::Info("RemoteConfigInIt");
}

void RemoteConfigManager::GetRemoteConfigValues() {
    std::shared_ptr<services::RemoteConfigClient> client = services::RemoteConfigClient::Current();
    if (!client) return;
    for (RemoteConfigVariable& v : remoteConfigVariables) {
        const std::string key = Key(v.placeholderName);
        switch (v.variableType) {
            case RemoteConfigVariableType::BoolType:
                v.boolValue = client->GetBool(key, false);
                break;
            case RemoteConfigVariableType::IntegerType:
                v.integerValue = client->GetInt(key, 0);
                break;
            case RemoteConfigVariableType::FloatType:
                v.floatValue = client->GetFloat(key, 0);
                break;
            case RemoteConfigVariableType::StringType:
                v.stringValue = client->GetString(key, "");
                break;
        }
    }
}

void RemoteConfigManager::SaveRemoteConfigValues() {
    for (const RemoteConfigVariable& v : remoteConfigVariables) {
        const std::string key = Key(v.placeholderName);
        switch (v.variableType) {
            case RemoteConfigVariableType::BoolType:
                Prefs::SetInt(key, ConvertBoolToInteger(v.boolValue));
                break;
            case RemoteConfigVariableType::IntegerType:
                Prefs::SetInt(key, v.integerValue);
                break;
            case RemoteConfigVariableType::FloatType:
                Prefs::SetFloat(key, v.floatValue);
                break;
            case RemoteConfigVariableType::StringType:
                Prefs::SetString(key, v.stringValue);
                break;
        }
    }
}

// Each entry's present value is passed as the fallback, so a key not yet in the store leaves the
// entry as the scene set it. Booleans are stored as integers: true is saved as 1, and any stored
// number other than 0 reads back as true.
void RemoteConfigManager::UpdateRemoteConfigVariableValues() {
    for (RemoteConfigVariable& v : remoteConfigVariables) {
        const std::string key = Key(v.placeholderName);
        switch (v.variableType) {
            case RemoteConfigVariableType::BoolType:
                v.boolValue =
                    ConvertIntegerToBool(Prefs::GetInt(key, ConvertBoolToInteger(v.boolValue)));
                break;
            case RemoteConfigVariableType::IntegerType:
                v.integerValue = Prefs::GetInt(key, v.integerValue);
                break;
            case RemoteConfigVariableType::FloatType:
                v.floatValue = Prefs::GetFloat(key, v.floatValue);
                break;
            case RemoteConfigVariableType::StringType:
                v.stringValue = Prefs::GetString(key, v.stringValue);
                break;
        }
    }
}

// Writes the store first and then reloads the whole table from it, so the table and cache agree.
// The value lasts until a completed fetch overwrites both.
void RemoteConfigManager::SetCustomBoolPlaceholder(AD_Placeholders placeholder, bool value) {
    Prefs::SetInt(Key(placeholder), ConvertBoolToInteger(value));
    UpdateRemoteConfigVariableValues();
}

// The first matching entry wins. The pointer leads into the vector, so it must not be kept across
// a change to the table; the getters below use it at once.
const RemoteConfigVariable* RemoteConfigManager::Find(AD_Placeholders placeholder) const {
    for (const RemoteConfigVariable& v : remoteConfigVariables)
        if (v.placeholderName == placeholder) return &v;
    log::Warning("RemoteConfigManager: no entry for {}; read as off", Key(placeholder));
    return nullptr;
}

// The getters do not check variableType. Asking for a Boolean from the default interstitialCapTime
// entry gives its boolValue, false, and not a result derived from its 30.
bool RemoteConfigManager::GetRemoteConfigBoolValue(AD_Placeholders placeholder) const {
    const RemoteConfigVariable* v = Find(placeholder);
    return v && v->boolValue;
}

int32_t RemoteConfigManager::GetRemoteConfigIntegerValue(AD_Placeholders placeholder) const {
    const RemoteConfigVariable* v = Find(placeholder);
    return v ? v->integerValue : 0;
}

float RemoteConfigManager::GetRemoteConfigFloatValue(AD_Placeholders placeholder) const {
    const RemoteConfigVariable* v = Find(placeholder);
    return v ? v->floatValue : 0;
}

std::string RemoteConfigManager::GetRemoteConfigStringValue(AD_Placeholders placeholder) const {
    const RemoteConfigVariable* v = Find(placeholder);
    return v ? v->stringValue : std::string();
}

}  // namespace peekaro
