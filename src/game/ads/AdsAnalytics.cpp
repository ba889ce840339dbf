/*
 * Forwards each ad report to a callback held in one process-wide Hooks set, so callers need no
 * direct link to an SDK. Each call reads that set afresh, so a later Install or Clear applies from
 * the next report on. An empty callback turns a report into a no-op, a false result or, for
 * revenue, a debug log line.
 */
#include "game/ads/AdsAnalytics.h"

#include "engine/log/Log.h"

namespace peekaro {

AdsAnalytics::Hooks& AdsAnalytics::Current() {
    // Built on first use, so a caller running during static initialisation still finds a
    // constructed, empty set.
    static Hooks hooks;
    return hooks;
}

void AdsAnalytics::Install(Hooks hooks) {
    // Replaces the whole set; a hook left empty in the new one does not keep its earlier callback.
    Current() = std::move(hooks);
}

void AdsAnalytics::Clear() {
    Current() = {};
}

bool AdsAnalytics::AnalyticsReady() {
    const Hooks& h = Current();
    return h.analyticsReady && h.analyticsReady();
}

void AdsAnalytics::LogEvent(const std::string& name,
                            const std::vector<AnalyticsParameter>& params) {
    if (const Hooks& h = Current(); h.logEvent) h.logEvent(name, params);
}

bool AdsAnalytics::Event(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue) {
    const Hooks& h = Current();
    if (!h.event) return false;
    h.event(name, parameterName, parameterValue);
    return true;
}

void AdsAnalytics::LogAdRevenue(const AdRevenueReport& report) {
    const Hooks& h = Current();
    if (h.logAdRevenue) {
        h.logAdRevenue(report);
        return;
    }
    log::Debug("{} {} {:.6f} {} (no attribution service)", report.eventName,
               report.mediationNetwork, report.revenue, report.currency);
}

void AdsAnalytics::InitializeMessaging() {
    if (const Hooks& h = Current(); h.initializeMessaging) h.initializeMessaging();
}

void AdsAnalytics::StartAttribution() {
    if (const Hooks& h = Current(); h.startAttribution) h.startAttribution();
}

bool AdsAnalytics::InitializeAnalytics() {
    const Hooks& h = Current();
    if (!h.initializeAnalytics) return false;
    h.initializeAnalytics();
    return true;
}

}  // namespace peekaro
