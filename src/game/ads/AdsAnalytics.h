#pragma once
// Where the ads report to: the analytics SDK (the "ad_impression" event with its parameters and
// plain events) and the attribution SDK (ad revenue, "af_ad_revenue"), and the start of the
// messaging and attribution SDKs once the ad network is up. The game wires these hooks to
// FirebaseAnalytics and the attribution service; unwired, analytics counts as not ready (no
// impression parameters are built), events are reported as not delivered, and revenue is only
// written to the log.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace peekaro {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// One ad revenue report to the attribution SDK.
struct AdRevenueReport {
    std::string eventName = "af_ad_revenue";
    std::string mediationNetwork;  // the attribution SDK's name of the network that mediated
    double revenue = 0;
    std::string currency = "USD";
    std::map<std::string, std::string> additional;  // "ad_unit", "ad_type", ...
};

class AdsAnalytics {
  public:
    struct Hooks {
        std::function<bool()> analyticsReady;  // FirebaseAnalytics.Instance and isInitialized
        std::function<void(const std::string&, const std::vector<AnalyticsParameter>&)> logEvent;
        // FirebaseAnalytics.Event(name, parameterName, parameterValue); null when it is absent.
        std::function<void(const std::string&, const std::string&, const std::string&)> event;
        std::function<void(const AdRevenueReport&)> logAdRevenue;
        std::function<void()> initializeMessaging;
        std::function<void()> startAttribution;
        std::function<void()> initializeAnalytics;  // the analytics SDK's initialisation
    };
    static void Install(Hooks hooks);
    static void Clear();

    static bool AnalyticsReady();
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
    // False when no analytics facade takes the event.
    static bool Event(const std::string& name, const std::string& parameterName,
                      const std::string& parameterValue);
    static void LogAdRevenue(const AdRevenueReport& report);
    static void InitializeMessaging();
    static void StartAttribution();
    // False when no analytics service takes the request.
    static bool InitializeAnalytics();

  private:
    static Hooks& Current();
};

}  // namespace peekaro
