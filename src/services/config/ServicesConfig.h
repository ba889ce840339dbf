#pragma once
// services.json: the addresses and limits of the outside services. Every key is optional; what
// a file leaves out keeps its built-in default. A file that cannot be read or holds a wrong value
// is refused whole: one error line, and the defaults apply.
//
//   {
//     "remoteConfig": { "url": "https://config.example/peekaro.json", "connectTimeoutMs": 3000,
//                       "timeoutMs": 10000, "maxBytes": 65536 },
//     "analytics":    { "endpoint": "https://collect.example/events", "batchSize": 50,
//                       "connectTimeoutMs": 3000, "timeoutMs": 10000,
//                       "retryMinMs": 1000, "retryMaxMs": 60000 },
//     "connectivity": { "pingHost": "8.8.8.8", "pingPort": 53, "pingTimeoutMs": 2000 }
//   }
//
// Other top-level sections belong to other service stand-ins and are left to them.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace peekaro::services {

struct RemoteConfigSettings {
    // Empty: the document shipped in content/ (remote-config.json), as a file:// address.
    std::string url;
    int connectTimeoutMs = 3000;
    int timeoutMs = 10000;
    int maxBytes = 64 * 1024;
};

struct AnalyticsSettings {
    std::string endpoint;  // empty: events are only kept in analytics.jsonl
    int batchSize = 50;
    int connectTimeoutMs = 3000;
    int timeoutMs = 10000;
    int retryMinMs = 1000;  // first back-off after a failed upload, doubled up to retryMaxMs
    int retryMaxMs = 60000;
};

struct ConnectivitySettings {
    std::string pingHost = "8.8.8.8";  // a well-known public DNS resolver
    int pingPort = 53;
    int pingTimeoutMs = 2000;
};

struct ServicesConfig {
    RemoteConfigSettings remoteConfig;
    AnalyticsSettings analytics;
    ConnectivitySettings connectivity;
};

inline constexpr size_t kMaxServicesFileBytes = 1024 * 1024;
inline constexpr const char* kServicesFileName = "services.json";

// Parses a services.json text. On any fault returns nullopt and sets `error` to one line with the
// JSON path and what was expected.
std::optional<ServicesConfig> ParseServicesConfig(std::string_view text, std::string& error);

// Reads `file`. A missing file that was not asked for by name is no error: the defaults apply
// quietly. Any other fault logs one error naming the file and returns the defaults.
ServicesConfig LoadServicesConfig(const std::filesystem::path& file, bool namedByUser);

// The configuration of this run (defaults until the app installs the one it loaded).
const ServicesConfig& CurrentServicesConfig();
void InstallServicesConfig(const ServicesConfig& config);

}  // namespace peekaro::services
