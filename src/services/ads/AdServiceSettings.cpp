/*
 * Turns the "ads" section of a JSON document into the settings that the simulated networks run on.
 * Parsing starts from the defaults and overwrites just the values the document names, so a partial
 * document is valid. The first error stops it with a dotted path to the offending value, and the
 * half-filled copy is dropped. Configuration picks the file and installs either the parsed result
 * or the defaults in one shared object, which later readers see through Current().
 */
#include "services/ads/AdServiceSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace peekaro::adsim {

namespace {

using Json = nlohmann::json;

// These lists do two jobs: Defaults() creates an entry per listed format, and ReadNetwork rejects
// a format key that is not in the list it is given. A format added here therefore becomes both
// configurable and present by default.
constexpr AdFormat kNetworkFormats[] = {AdFormat::Banner, AdFormat::LargeBanner, AdFormat::AppOpen,
                                        AdFormat::RewardedInterstitial};
constexpr AdFormat kMediationFormats[] = {AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial,
                                          AdFormat::Rewarded, AdFormat::AppOpen};

// Built on first use, so Current() gives working defaults even before ConfigureAdServices has run.
AdServiceSettings& CurrentSettings() {
    static AdServiceSettings settings = AdServiceSettings::Defaults();
    return settings;
}

// A missing key counts as success and leaves `out` at its earlier value, which is how defaults
// survive. Both limits are inclusive: a fill of 0 or 1 passes, 1.2 fails. A null or a quoted
// number is an error, not a missing value.
bool ReadNumber(const Json& j, const char* key, double& out, double min, double max,
                const std::string& path, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j.at(key);
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
        error = path + "." + key + ": expected a number from " + std::to_string(min) + " to " +
                std::to_string(max);
        return false;
    }
    out = v.get<double>();
    return true;
}

// Follows ReadNumber's convention for a missing key. A list that is present replaces the earlier
// script instead of extending it, and an empty list leaves no script at all. ["fail", "fill"]
// becomes {false, true}.
bool ReadOutcomes(const Json& j, const char* key, std::vector<bool>& out, const std::string& path,
                  std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j.at(key);
    if (!v.is_array()) {
        error = path + "." + key + ": expected a list of \"fill\" and \"fail\"";
        return false;
    }
    // Clearing before the entries are checked is harmless, because ParseAdServiceSettings discards
    // the whole copy when an entry turns out to be wrong.
    out.clear();
    for (const Json& e : v) {
        if (e == "fill") {
            out.push_back(true);
        } else if (e == "fail") {
            out.push_back(false);
        } else {
            error = path + "." + key + ": expected \"fill\" or \"fail\", found " + e.dump();
            return false;
        }
    }
    return true;
}

// Overlays one network's object on `net`, which already holds the defaults. On failure `net` may
// be partly changed, so the caller must not use it.
bool ReadNetwork(const Json& j, NetworkSettings& net, const AdFormat* formats, size_t count,
                 const std::string& path, std::string& error) {
    if (!j.is_object()) {
        error = path + ": expected an object";
        return false;
    }
    if (!ReadNumber(j, "initLatency", net.initLatency, 0, 600, path, error)) return false;
    // The contains() test has to come first: operator[] on a const Json requires the key to exist.
    if (j.contains("networkName")) {
        if (!j["networkName"].is_string()) {
            error = path + ".networkName: expected a text";
            return false;
        }
        net.networkName = j["networkName"].get<std::string>();
    }
    if (!j.contains("formats")) return true;
    const Json& fs = j["formats"];
    if (!fs.is_object()) {
        error = path + ".formats: expected an object";
        return false;
    }
    // An unknown format is an error, so a misspelt key does not silently leave the defaults in
    // force. "mrec" under "ads.network", for example, is refused with the known list "banner,
    // largeBanner, appOpen, rewardedInterstitial".
    for (auto it = fs.begin(); it != fs.end(); ++it) {
        const AdFormat* found = nullptr;
        for (size_t i = 0; i < count; ++i)
            if (it.key() == AdFormatKey(formats[i])) found = &formats[i];
        const std::string fpath = path + ".formats." + it.key();
        if (!found) {
            std::string known;
            for (size_t i = 0; i < count; ++i)
                known += std::string(i ? ", " : "") + AdFormatKey(formats[i]);
            error = fpath + ": unknown format (known: " + known + ")";
            return false;
        }
        if (!it.value().is_object()) {
            error = fpath + ": expected an object";
            return false;
        }
        // This is the entry Defaults() made, so a format object with just "fill" keeps its default
        // latency, revenue and length.
        FormatSettings& f = net.formats[*found];
        const Json& o = it.value();
        // The || chain stops at the first failing reader, so `error` describes that value and is
        // not overwritten by a later one.
        if (!ReadNumber(o, "fill", f.fill, 0, 1, fpath, error) ||
            !ReadNumber(o, "latency", f.latency, 0, 600, fpath, error) ||
            !ReadNumber(o, "revenue", f.revenue, 0, 1000, fpath, error) ||
            !ReadNumber(o, "length", f.length, 0, 600, fpath, error) ||
            !ReadNumber(o, "closeDelay", f.closeDelay, 0, 600, fpath, error) ||
            !ReadOutcomes(o, "loads", f.loads, fpath, error) ||
            !ReadOutcomes(o, "shows", f.shows, fpath, error))
            return false;
    }
    return true;
}

}  // namespace

const char* AdFormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::LargeBanner:
            return "largeBanner";
        case AdFormat::Mrec:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewardedInterstitial";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    return "";
}

// A format without an entry gets the plain FormatSettings values. The fallback is static because
// the method returns a reference, which must outlive the call.
const FormatSettings& NetworkSettings::Format(AdFormat format) const {
    static const FormatSettings fallback;
    auto it = formats.find(format);
    return it == formats.end() ? fallback : it->second;
}

AdServiceSettings AdServiceSettings::Defaults() {
    AdServiceSettings s;
    s.network.networkName = "AdNetwork";
    s.mediation.networkName = "MediationTestNetwork";
    // The entries must exist before the loop below, which walks the maps and would otherwise find
    // nothing to fill in.
    for (AdFormat f : kNetworkFormats) s.network.formats[f] = {};
    for (AdFormat f : kMediationFormats) s.mediation.formats[f] = {};
    // Banners cost less and come faster than full-screen formats.
    for (auto* net : {&s.network, &s.mediation}) {
        // Fill rate and close delay keep their struct defaults. A rewarded interstitial takes its
        // length from the rewarded group (5 s) but its revenue from the general case (0.006).
        for (auto& [format, f] : net->formats) {
            const bool banner = format == AdFormat::Banner || format == AdFormat::LargeBanner ||
                                format == AdFormat::Mrec;
            f.latency = banner ? 0.4 : 0.8;
            f.revenue = banner ? 0.0004 : (format == AdFormat::Rewarded ? 0.012 : 0.006);
            f.length = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial
                           ? 5.0
                           : 3.0;
        }
    }
    return s;
}

const AdServiceSettings& AdServiceSettings::Current() {
    return CurrentSettings();
}

// Assigns into the shared object, so a reference from Current() shows the new values afterwards.
// Don't keep a reference to a single format's entry across this call, since the map's contents are
// replaced.
void AdServiceSettings::SetCurrent(AdServiceSettings settings) {
    CurrentSettings() = std::move(settings);
}

std::optional<AdServiceSettings> ParseAdServiceSettings(const std::string& documentText,
                                                        std::string& error) {
    // The false argument turns off exceptions: malformed text yields a discarded value, which the
    // next test reports.
    Json doc = Json::parse(documentText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AdServiceSettings s = AdServiceSettings::Defaults();
    if (!doc.contains("ads")) return s;
    const Json& ads = doc["ads"];
    if (!ads.is_object()) {
        error = "ads: expected an object";
        return std::nullopt;
    }
    if (ads.contains("seed")) {
        // Both -1 and 1.5 fail this test, as does 7.0, which the parser stores as a floating-point
        // number.
        if (!ads["seed"].is_number_unsigned()) {
            error = "ads.seed: expected a whole number of 0 or more";
            return std::nullopt;
        }
        s.seed = ads["seed"].get<unsigned>();
    }
    if (ads.contains("network") && !ReadNetwork(ads["network"], s.network, kNetworkFormats,
                                                std::size(kNetworkFormats), "ads.network", error))
        return std::nullopt;
    if (ads.contains("mediation") &&
        !ReadNetwork(ads["mediation"], s.mediation, kMediationFormats, std::size(kMediationFormats),
                     "ads.mediation", error))
        return std::nullopt;
    return s;
}

// Each path through here ends in SetCurrent, so settings from an earlier call do not survive a
// failed one.
void ConfigureAdServices(const std::string& dataDir,
                         const std::optional<std::string>& servicesFile) {
    namespace fs = std::filesystem;
    std::string path;
    if (servicesFile) {
        path = *servicesFile;
    } else {
        std::error_code ec;
        const fs::path candidate = fs::path(dataDir) / "services.json";
        // A missing services.json in the data directory is normal and is not logged, whereas a
        // file named explicitly goes on to the open below and is reported if it fails. With the
        // error_code overload, a failed lookup counts as absent instead of throwing.
        if (!fs::exists(candidate, ec)) {
            AdServiceSettings::SetCurrent(AdServiceSettings::Defaults());
            return;
        }
        path = candidate.string();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error("ad services: cannot read {}; the simulated ad networks use their defaults",
                   path);
        AdServiceSettings::SetCurrent(AdServiceSettings::Defaults());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<AdServiceSettings> parsed = ParseAdServiceSettings(text.str(), error);
    if (!parsed) {
        log::Error("ad services: {}: {}; the simulated ad networks use their defaults", path,
                   error);
        AdServiceSettings::SetCurrent(AdServiceSettings::Defaults());
        return;
    }
    log::Info("ad services: settings from {}", path);
    AdServiceSettings::SetCurrent(std::move(*parsed));
}

}  // namespace peekaro::adsim
