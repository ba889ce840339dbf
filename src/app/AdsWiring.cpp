/*
 * Connects the ads' analytics hooks to their two receivers. Readiness, plain events and the start
 * of messaging and analytics go to FirebaseAnalytics; events with parameter lists and ad revenue
 * are converted to the service's own types and go to the current AnalyticsService. A report made
 * while there is no service is dropped with a warning. WireAdsToServices hands the whole set of
 * hooks to AdsAnalytics at once.
 */
#include "app/AdsWiring.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/ads/AdsAnalytics.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "services/analytics/AnalyticsService.h"

namespace peekaro {
namespace {

AdsAnalytics::Hooks AnalyticsHooks() {
    AdsAnalytics::Hooks hooks;
    hooks.analyticsReady = [] {
        // The flag is static and can be read without an object, so the object is tested as well;
        // only both together count as ready.
        return FirebaseAnalytics::Instance && FirebaseAnalytics::isInitialized.load();
    };
    hooks.logEvent = [](const std::string& name, const std::vector<AnalyticsParameter>& params) {
        // The local shared_ptr keeps the service alive until the call is done, even if another one
        // becomes current meanwhile.
        std::shared_ptr<services::AnalyticsService> service = services::AnalyticsService::Current();
        if (!service) {
            log::Warning("no analytics service: \"{}\" is not reported", name);
            return;
        }
        std::vector<services::EventParameter> converted;
        converted.reserve(params.size());
        for (const AnalyticsParameter& p : params) {
            // Whatever is not a string is read as a double. If the variant gains another type,
            // this needs a branch for it, since std::get throws on a mismatch.
            if (const std::string* text = std::get_if<std::string>(&p.value))
                converted.push_back({p.name, *text});
            else
                converted.push_back({p.name, std::get<double>(p.value)});
        }
        service->LogEvent(name, converted);
    };
    hooks.event = [](const std::string& name, const std::string& parameterName,
                     const std::string& parameterValue) {
        FirebaseAnalytics::Event(name, parameterName, parameterValue);
    };
    hooks.logAdRevenue = [](const AdRevenueReport& report) {
        std::shared_ptr<services::AnalyticsService> service = services::AnalyticsService::Current();
        if (!service) {
            log::Warning("no attribution service: \"{}\" is not reported", report.eventName);
            return;
        }
        services::AdRevenue revenue;
        revenue.eventName = report.eventName;
        revenue.mediationNetwork = report.mediationNetwork;
        revenue.revenue = report.revenue;
        revenue.currency = report.currency;
        for (const auto& [key, value] : report.additional)
            revenue.parameters.emplace_back(key, value);
        service->LogAdRevenue(revenue);
    };
    hooks.initializeMessaging = [] {
        // Without a live analytics object the request does nothing; it is not remembered for
        // later.
        if (FirebaseAnalytics* analytics = FirebaseAnalytics::Instance.get())
            analytics->InitilizeMessaging();
    };
    // The attribution stand-in needs no start: its reports go through the analytics service.
    hooks.startAttribution = [] {};
    hooks.initializeAnalytics = [] {
        if (FirebaseAnalytics* analytics = FirebaseAnalytics::Instance.get())
            analytics->InitializedFirebase();
    };
    return hooks;
}

}  // namespace

void WireAdsToServices() {
    AdsAnalytics::Install(AnalyticsHooks());
}

}  // namespace peekaro
