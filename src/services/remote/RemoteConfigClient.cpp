/*
 * Fetches a JSON document of settings and serves typed values from the last accepted one. Fetch
 * builds the request on the main thread, the worker transfers it, and the response is posted back
 * to the main thread, where Received checks it and replaces the current values. A failed or
 * refused fetch leaves those values alone. Callbacks arrive through the main-thread queue and are
 * skipped once the client is gone, which they learn from the shared Alive record.
 */
#include "services/remote/RemoteConfigClient.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "services/config/Installation.h"
#include "services/net/Http.h"
#include "services/net/MainThread.h"
#include "services/net/Worker.h"

namespace peekaro::services {
namespace {

std::shared_ptr<RemoteConfigClient>& Slot() {
    static std::shared_ptr<RemoteConfigClient> client;
    return client;
}

}  // namespace

RemoteConfigClient::RemoteConfigClient(Options options)
    : options_(std::move(options)),
      alive_(std::make_shared<Alive>(Alive{this})),
      worker_(std::make_unique<Worker>()) {}

RemoteConfigClient::~RemoteConfigClient() {
    // Cleared first, so completions still waiting in the main-thread queue find no client and
    // return.
    alive_->client = nullptr;
    worker_.reset();  // cancels a transfer in progress
}

RemoteConfigClient::Options RemoteConfigClient::OptionsFrom(const RemoteConfigSettings& s,
                                                            const std::string& shippedDocument) {
    Options o;
    o.url = s.url.empty() ? "file://" + shippedDocument : s.url;
    o.connectTimeoutMs = s.connectTimeoutMs;
    o.timeoutMs = s.timeoutMs;
    o.maxBytes = static_cast<size_t>(s.maxBytes);
    return o;
}

std::shared_ptr<RemoteConfigClient> RemoteConfigClient::Current() {
    return Slot();
}

void RemoteConfigClient::Install(std::shared_ptr<RemoteConfigClient> client) {
    Slot() = std::move(client);
}

bool RemoteConfigClient::IsNetworkReachable() const {
    // A function supplied in the options takes the place of the device's own answer.
    if (options_.networkReachable) return options_.networkReachable();
    return Device::internetReachability() != NetworkReachability::NotReachable;
}

// Posts the callback instead of calling it, so `done` does not run before the calling method has
// returned. An empty `error` means success.
void RemoteConfigClient::Complete(Done done, std::string error) {
    std::weak_ptr<Alive> alive = alive_;
    MainThread()->Post([alive, done = std::move(done), error = std::move(error)] {
        auto a = alive.lock();
        if (!a || !a->client) return;
        if (done) done(error);
    });
}

void RemoteConfigClient::Initialize(Done done) {
    initialized_ = true;
    Complete(std::move(done), {});
}

void RemoteConfigClient::SignInAnonymously(Done done) {
    // Later fetches send this id as a header; one made before signing in goes out without it.
    installationId_ = InstallationId();
    Complete(std::move(done), {});
}

void RemoteConfigClient::Fetch(const nlohmann::json& userAttributes,
                               const nlohmann::json& appAttributes, Done done) {
    if (!IsNetworkReachable()) {
        log::Warning("remote configuration: no network connection; the fetch is not made");
        Complete(std::move(done), "no network connection");
        return;
    }
    HttpRequest request;
    request.url = options_.url;
    request.connectTimeoutMs = options_.connectTimeoutMs;
    request.timeoutMs = options_.timeoutMs;
    request.maxBytes = options_.maxBytes;
    request.headers.push_back("Accept: application/json");
    if (!installationId_.empty())
        request.headers.push_back("X-Installation-Id: " + installationId_);
    const nlohmann::json attributes = {{"user", userAttributes}, {"app", appAttributes}};
    // dump() without an indent writes one line and escapes line breaks inside strings, so the JSON
    // fits in a single header.
    request.headers.push_back("X-Config-Attributes: " + attributes.dump());

    std::shared_ptr<MainThreadQueue> main = MainThread();
    std::weak_ptr<Alive> alive = alive_;
    // The job captures copies and a weak pointer, not `this`: the worker thread touches no client
    // state, and only the main thread looks at the client again.
    worker_->Post([main, alive, request, done = std::move(done)](const std::atomic<bool>& cancel) {
        HttpResponse response = Perform(request, &cancel);
        main->Post([alive, request, response = std::move(response), done] {
            auto a = alive.lock();
            if (!a || !a->client) return;
            // Covers both a broken transfer and a complete answer with a status such as 404.
            if (!response.ok()) {
                const std::string error = response.Describe();
                log::Warning(
                    "remote configuration: fetch from {} failed: {}; the cached values "
                    "stay",
                    request.url, error);
                if (done) done(error);
                return;
            }
            a->client->Received(response.body, done);
        });
    });
}

void RemoteConfigClient::Received(const std::string& body, Done done) {
    std::string error;
    std::optional<nlohmann::json> doc = ParseRemoteDocument(body, types_, error);
    if (!doc) {
        log::Error(
            "remote configuration: the document from {} is refused: {}; the cached "
            "values stay",
            options_.url, error);
        if (done) done("refused: " + error);
        return;
    }
    // The new document replaces the old one whole, so keys it lacks disappear. Listeners of
    // fetchCompleted run before `done`, and both already see the new values.
    current_ = std::move(*doc);
    ++fetchesCompleted_;
    fetchCompleted.Invoke();
    if (done) done({});
}

bool RemoteConfigClient::WaitForTransfers(std::chrono::milliseconds bound) {
    return worker_->WaitIdle(bound);
}

bool RemoteConfigClient::HasKey(std::string_view key) const {
    return current_.contains(key);
}

// The type must match: a number 1 is not taken as true but gives the default.
bool RemoteConfigClient::GetBool(std::string_view key, bool defaultValue) const {
    auto it = current_.find(key);
    return it != current_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

int32_t RemoteConfigClient::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = current_.find(key);
    if (it == current_.end() || !it->is_number()) return defaultValue;
    const double d = it->get<double>();
    // Converting an out-of-range double to int32_t is undefined, so 3000000000 gives the default.
    // The negated form also catches NaN. Fractions are cut off: 2.9 gives 2.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return defaultValue;
    return static_cast<int32_t>(d);
}

float RemoteConfigClient::GetFloat(std::string_view key, float defaultValue) const {
    auto it = current_.find(key);
    if (it == current_.end() || !it->is_number()) return defaultValue;
    return static_cast<float>(it->get<double>());
}

std::string RemoteConfigClient::GetString(std::string_view key, std::string defaultValue) const {
    auto it = current_.find(key);
    return it != current_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

}  // namespace peekaro::services
