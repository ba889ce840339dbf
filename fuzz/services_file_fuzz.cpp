// services.json: any bytes a user may leave in the data directory. A file is refused with the
// JSON path of the fault or accepted; an accepted one has every value in its range and every
// address usable, and writing it out and reading it again gives the same configuration.
#include <nlohmann/json.hpp>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "services/config/ServicesConfig.h"
#include "services/net/Http.h"

namespace {

using peekaro::services::ServicesConfig;

// Turns a configuration back into the JSON layout the parser takes. It serves both as input for
// the second parse and as the form in which two configurations are compared, so a field added to
// ServicesConfig must be added here too, or a change to it in the round trip goes unnoticed.
nlohmann::json Write(const ServicesConfig& c) {
    return {{"remoteConfig",
             {{"url", c.remoteConfig.url},
              {"connectTimeoutMs", c.remoteConfig.connectTimeoutMs},
              {"timeoutMs", c.remoteConfig.timeoutMs},
              {"maxBytes", c.remoteConfig.maxBytes}}},
            {"analytics",
             {{"endpoint", c.analytics.endpoint},
              {"batchSize", c.analytics.batchSize},
              {"connectTimeoutMs", c.analytics.connectTimeoutMs},
              {"timeoutMs", c.analytics.timeoutMs},
              {"retryMinMs", c.analytics.retryMinMs},
              {"retryMaxMs", c.analytics.retryMaxMs}}},
            {"connectivity",
             {{"pingHost", c.connectivity.pingHost},
              {"pingPort", c.connectivity.pingPort},
              {"pingTimeoutMs", c.connectivity.pingTimeoutMs}}}};
}

}  // namespace

PEEKARO_FUZZ_TARGET(ServicesFile) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = peekaro::services::ParseServicesConfig(text, error);
    if (!config) {
        PEEKARO_FUZZ_CHECK("services_file", !error.empty(), "a refusal without a reason");
        return;
    }
    const ServicesConfig& c = *config;
    // An empty address is allowed and skips the check. For any other, an empty result from
    // CheckServiceUrl means it found nothing to object to.
    for (const std::string* url : {&c.remoteConfig.url, &c.analytics.endpoint})
        PEEKARO_FUZZ_CHECK("services_file",
                           url->empty() || peekaro::services::CheckServiceUrl(*url).empty(),
                           "accepted an unusable address");
    // Equal retry bounds pass, so 500 and 500 is fine but 500 and 499 is not. Ports run from 1 to
    // 65535. One message covers the whole group, so a failure does not tell which value broke it.
    PEEKARO_FUZZ_CHECK("services_file",
                       c.remoteConfig.timeoutMs > 0 && c.remoteConfig.connectTimeoutMs > 0 &&
                           c.remoteConfig.maxBytes > 1 && c.analytics.batchSize > 0 &&
                           c.analytics.retryMinMs > 0 &&
                           c.analytics.retryMaxMs >= c.analytics.retryMinMs &&
                           c.connectivity.pingPort > 0 && c.connectivity.pingPort <= 65535 &&
                           !c.connectivity.pingHost.empty(),
                       "accepted a value out of its range");
    std::string again;
    auto reread = peekaro::services::ParseServicesConfig(Write(c).dump(), again);
    // Must stay ahead of the comparison, which dereferences reread; Violation never returns, so an
    // empty result cannot get that far.
    PEEKARO_FUZZ_CHECK("services_file", reread.has_value(),
                       "an accepted file, written out, is refused: " + again);
    // Compares the JSON forms, so equality covers just the fields that Write lists.
    PEEKARO_FUZZ_CHECK("services_file", Write(*reread) == Write(c),
                       "an accepted file reads back differently");
}
