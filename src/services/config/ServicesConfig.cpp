/*
 * Turns a JSON file into a ServicesConfig, checking its values, and holds the configuration in
 * use. LoadServicesConfig reads the file and hands its text to ParseServicesConfig, which gives
 * ReadSection a table of keys and readers for each section. A reader checks one value and writes
 * it straight into the field it refers to. The first error ends the parse and the whole file is
 * set aside for the defaults, so no half-read configuration gets out. Loading does not install:
 * that takes a separate call to InstallServicesConfig.
 */
#include "services/config/ServicesConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "services/net/Http.h"

namespace peekaro::services {
namespace {

using Json = nlohmann::json;

// A section's keys and how each is read; a reader returns what was expected, or "" when taken.
using Reader = std::function<std::string(const Json&)>;

// The reader keeps a reference to the field, so it must not outlive the configuration being
// filled. A value such as 5.0 is refused, as the parser holds it as a floating-point number.
Reader Int(int& field, int min, int max) {
    return [&field, min, max](const Json& v) -> std::string {
        const std::string expected = fmt::format("a whole number from {} to {}", min, max);
        if (!v.is_number_integer()) return expected;
        const auto n = v.get<long long>();
        if (n < min || n > max) return expected;
        field = static_cast<int>(n);
        return {};
    };
}

Reader Address(std::string& field, bool allowEmpty) {
    return [&field, allowEmpty](const Json& v) -> std::string {
        if (!v.is_string()) return "an address as a string";
        const auto& s = v.get_ref<const std::string&>();
        // An empty address is a setting of its own: for the analytics endpoint it turns uploading
        // off.
        if (s.empty() && allowEmpty) {
            field.clear();
            return {};
        }
        if (std::string why = CheckServiceUrl(s); !why.empty())
            return fmt::format("an http://, https:// or file:// address ({})", why);
        field = s;
        return {};
    };
}

Reader Host(std::string& field) {
    return [&field](const Json& v) -> std::string {
        const std::string expected = "a host name or IP address";
        if (!v.is_string()) return expected;
        const auto& s = v.get_ref<const std::string&>();
        if (s.empty() || s.size() > 253) return expected;
        for (char c : s) {
            // The colon lets in IPv6 addresses such as ::1; an underscore or a space is refused.
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
            if (!ok) return expected;
        }
        field = s;
        return {};
    };
}

// Returns false at the first bad key, with its path in the error, for example:
// /analytics/batchSize: expected a whole number from 1 to 1000, got 0. Fields read before it keep
// their new values, so the caller must drop the configuration.
bool ReadSection(const Json& root, const char* name, const std::map<std::string, Reader>& keys,
                 std::string& error) {
    auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_object()) {
        error = fmt::format("/{}: expected an object", name);
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        auto reader = keys.find(key);
        // An unknown key is an error, so that a misspelt setting does not quietly leave the
        // default in force.
        if (reader == keys.end()) {
            std::string known;
            for (const auto& k : keys) known += (known.empty() ? "" : ", ") + k.first;
            error = fmt::format("/{}/{}: unknown key (known: {})", name, key, known);
            return false;
        }
        if (std::string expected = reader->second(value); !expected.empty()) {
            error = fmt::format("/{}/{}: expected {}, got {}", name, key, expected,
                                value.dump().substr(0, 80));
            return false;
        }
    }
    return true;
}

ServicesConfig& Current() {
    static ServicesConfig config;
    return config;
}

}  // namespace

std::optional<ServicesConfig> ParseServicesConfig(std::string_view text, std::string& error) {
    if (text.size() > kMaxServicesFileBytes) {
        error = fmt::format("the file is larger than {} bytes", kMaxServicesFileBytes);
        return std::nullopt;
    }
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "/: expected an object";
        return std::nullopt;
    }
    // Starts from the defaults, so a key or section the file leaves out keeps its built-in values.
    ServicesConfig c;
    if (!ReadSection(root, "remoteConfig",
                     {{"url", Address(c.remoteConfig.url, true)},
                      {"connectTimeoutMs", Int(c.remoteConfig.connectTimeoutMs, 1, 600000)},
                      {"timeoutMs", Int(c.remoteConfig.timeoutMs, 1, 600000)},
                      {"maxBytes", Int(c.remoteConfig.maxBytes, 2, 16 * 1024 * 1024)}},
                     error))
        return std::nullopt;
    if (!ReadSection(root, "analytics",
                     {{"endpoint", Address(c.analytics.endpoint, true)},
                      {"batchSize", Int(c.analytics.batchSize, 1, 1000)},
                      {"connectTimeoutMs", Int(c.analytics.connectTimeoutMs, 1, 600000)},
                      {"timeoutMs", Int(c.analytics.timeoutMs, 1, 600000)},
                      {"retryMinMs", Int(c.analytics.retryMinMs, 1, 3600000)},
                      {"retryMaxMs", Int(c.analytics.retryMaxMs, 1, 3600000)}},
                     error))
        return std::nullopt;
    // Tested after the whole section, when both values are known. A file that sets only retryMinMs
    // is held against the default retryMaxMs.
    if (c.analytics.retryMaxMs < c.analytics.retryMinMs) {
        error = "/analytics/retryMaxMs: expected at least retryMinMs";
        return std::nullopt;
    }
    if (!ReadSection(root, "connectivity",
                     {{"pingHost", Host(c.connectivity.pingHost)},
                      {"pingPort", Int(c.connectivity.pingPort, 1, 65535)},
                      {"pingTimeoutMs", Int(c.connectivity.pingTimeoutMs, 1, 60000)}},
                     error))
        return std::nullopt;
    return c;
}

ServicesConfig LoadServicesConfig(const std::filesystem::path& file, bool namedByUser) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // A missing file is normal unless the user named it; then it falls through to the error below.
    // Both end with the defaults.
    if (!exists && !namedByUser) {
        log::Info("services: no {}; using the built-in defaults", file.string());
        return {};
    }
    std::string error;
    std::optional<ServicesConfig> parsed;
    std::ifstream in(file, std::ios::binary);
    if (!exists || !in) {
        error = "cannot be read";
    } else if (std::filesystem::file_size(file, ec) > kMaxServicesFileBytes) {
        error = fmt::format("the file is larger than {} bytes", kMaxServicesFileBytes);
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        parsed = ParseServicesConfig(text.str(), error);
    }
    if (!parsed) {
        log::Error("services: {}: {}; using the built-in defaults", file.string(), error);
        return {};
    }
    log::Info("services: configured from {}", file.string());
    return *parsed;
}

const ServicesConfig& CurrentServicesConfig() {
    return Current();
}

// Copies into the one shared object, so references from CurrentServicesConfig stay valid and show
// the new values. There is no lock here: do not install while another thread reads.
void InstallServicesConfig(const ServicesConfig& config) {
    Current() = config;
}

}  // namespace peekaro::services
