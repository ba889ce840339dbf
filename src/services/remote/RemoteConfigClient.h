#pragma once
// The remote-configuration service client with its services core and anonymous sign-in.
//
// Initialize and SignInAnonymously complete on the main thread in the next frame. Fetch runs
// the transfer on the client's own thread; its completion comes back to the main thread, where
// a good document becomes the current configuration and `fetchCompleted` is raised before the
// caller's own callback. A refused document (malformed, of wrong types, too large) or a failed
// transfer ends the fetch with an error, logs one line and leaves the current configuration.
//
// Sign-in is by an installation id made once and kept in the store; every fetch sends it and
// the user and application attributes as request headers:
//   X-Installation-Id: <id>
//   X-Config-Attributes: {"app":{...},"user":{...}}

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "services/config/ServicesConfig.h"
#include "services/remote/RemoteDocument.h"

namespace peekaro::services {

class Worker;

class RemoteConfigClient {
  public:
    // The callback's text is the error; empty on success.
    using Done = std::function<void(const std::string& error)>;

    struct Options {
        std::string url;  // http://, https:// or file://
        long connectTimeoutMs = 3000;
        long timeoutMs = 10000;
        size_t maxBytes = 64 * 1024;
        // Whether a network connection exists; the device's interfaces when not set.
        std::function<bool()> networkReachable;
    };

    explicit RemoteConfigClient(Options options);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Options from services.json; an empty address is the document shipped in content/.
    static Options OptionsFrom(const RemoteConfigSettings& settings,
                               const std::string& shippedDocument);

    // The client of this run; null until installed.
    static std::shared_ptr<RemoteConfigClient> Current();
    static void Install(std::shared_ptr<RemoteConfigClient> client);

    bool IsNetworkReachable() const;
    const std::string& url() const { return options_.url; }

    void Initialize(Done done);
    bool initialized() const { return initialized_; }
    bool IsSignedIn() const { return !installationId_.empty(); }
    void SignInAnonymously(Done done);
    const std::string& installationId() const { return installationId_; }

    // The type each key is read as, checked when a document arrives.
    void SetValueTypes(RemoteValueTypes types) { types_ = std::move(types); }
    void Fetch(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes,
               Done done);
    Event<> fetchCompleted;
    // Waits until no transfer is in progress; false after `bound`. For the end of a run: the
    // completion is then waiting on the main thread.
    bool WaitForTransfers(std::chrono::milliseconds bound);
    int fetchesCompleted() const { return fetchesCompleted_; }

    // Typed lookups in the current configuration; a missing key or one of another type gives
    // the default.
    bool GetBool(std::string_view key, bool defaultValue) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;
    bool HasKey(std::string_view key) const;

  private:
    struct Alive {
        RemoteConfigClient* client;
    };
    void Complete(Done done, std::string error);
    void Received(const std::string& body, Done done);

    Options options_;
    bool initialized_ = false;
    std::string installationId_;
    RemoteValueTypes types_;
    nlohmann::json current_ = nlohmann::json::object();
    int fetchesCompleted_ = 0;
    // Completions posted from the worker reach the client only while this lives.
    std::shared_ptr<Alive> alive_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace peekaro::services
