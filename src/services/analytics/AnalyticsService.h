#pragma once
// The analytics, attribution and messaging SDKs' stand-in. Every record (events, user
// properties, ad revenue) goes to analytics.jsonl in the data directory at once; when an
// endpoint is configured the service's own thread uploads the file in batches:
//
//   POST <endpoint>   Content-Type: application/json
//   {"installationId": "<id>", "events": [<record>, ...]}
//
// A 2xx answer accepts the batch. Another answer or a failed transfer is retried after a
// back-off that doubles from retryMinMs up to retryMaxMs; a 4xx other than 408 and 429 refuses
// the batch for good (logged, and passed over). Every record has a random "id", so a collector
// can also recognise a batch it got twice when an answer was lost on the way back.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/EventLog.h"
#include "services/config/ServicesConfig.h"

namespace peekaro::services {

enum class DependencyStatus { Available, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// One typed parameter of an event.
struct EventParameter {
    std::string name;
    nlohmann::json value;  // a string, a whole number or a double
};

struct AdRevenue {
    std::string eventName = "af_ad_revenue";
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency = "USD";
    std::vector<std::pair<std::string, std::string>> parameters;
};

// What one upload attempt came to, for diagnostics and tests.
struct UploadAttempt {
    bool accepted = false;  // the batch is done with (uploaded, or refused for good)
    long status = 0;        // 0 when no answer arrived
    int records = 0;
};

class AnalyticsService {
  public:
    using AttemptObserver = std::function<void(const UploadAttempt&)>;

    // Asked on the service's thread before each upload; must be safe to call there.
    using Reachability = std::function<bool()>;

    // `onAttempt` is called on the service's thread after every upload attempt. Without
    // `reachable` the network counts as always there.
    AnalyticsService(const std::filesystem::path& dataDir, AnalyticsSettings settings,
                     std::string installationId, AttemptObserver onAttempt = {},
                     Reachability reachable = {});
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    static std::shared_ptr<AnalyticsService> Current();
    static void Install(std::shared_ptr<AnalyticsService> service);

    // Checks on the service thread that records can be kept, and calls `done` there.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetAnalyticsCollectionEnabled(bool enabled) { collecting_.store(enabled); }
    bool collectionEnabled() const { return collecting_.load(); }

    // Main thread. False when the record could not be written (or collection is off).
    bool LogEvent(const std::string& name, const std::vector<EventParameter>& parameters);
    bool SetUserProperty(const std::string& name, const std::string& value);
    // Attribution: ad revenue reports, kept whether or not analytics collection is on.
    bool LogAdRevenue(const AdRevenue& revenue);

    // Waits, at most `limit`, until every record is uploaded or an upload fails (exit only: it
    // blocks). Returns at once without an endpoint.
    void FlushFor(std::chrono::milliseconds limit);

    EventLog& log() { return *log_; }
    const AnalyticsSettings& settings() const { return settings_; }
    // Batches the endpoint accepted in this run (for tests and the log).
    int batchesUploaded() const { return batchesUploaded_.load(); }

  private:
    bool Append(nlohmann::json record);
    void Run();
    // One upload attempt of the next batch; false when it must be retried later.
    bool UploadNext();

    AnalyticsSettings settings_;
    std::string installationId_;
    std::unique_ptr<EventLog> log_;
    std::atomic<bool> collecting_{true};
    std::atomic<int> batchesUploaded_{0};
    AttemptObserver onAttempt_;
    Reachability reachable_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progress_;  // after each upload attempt
    bool failing_ = false;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    bool appended_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace peekaro::services
