#pragma once
// How the two simulated ad networks behave: per network its start-up time and, per ad format,
// fill rate, load latency, scripted outcomes of the first loads and shows, revenue and how long a
// full-screen creative runs. Read from the "ads" section of services.json (the data directory's,
// or --services FILE); every value has a default that makes ads appear.
//
//   "ads": {
//     "seed": 7,
//     "network":   { "initLatency": 0.2, "networkName": "AdNetwork",
//                    "formats": { "banner": { "fill": 1, "latency": 0.4 }, ... } },
//     "mediation": { "initLatency": 0.3, "formats": { "rewarded": {
//                    "loads": ["fail", "fail"], "shows": ["fail"], "revenue": 0.012,
//                    "length": 5 } } }
//   }
//
// Formats of "network": banner, largeBanner, appOpen, rewardedInterstitial. Formats of
// "mediation": banner, mrec, interstitial, rewarded, appOpen. "loads" and "shows" list the
// outcomes ("fill"/"fail") of the first loads and shows; after them the fill rate decides loads
// and every show succeeds.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace peekaro::adsim {

enum class AdFormat {
    Banner,
    LargeBanner,
    Mrec,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen
};

const char* AdFormatKey(AdFormat format);  // "banner", "largeBanner", ...

struct FormatSettings {
    double fill = 1.0;        // share of loads that fill once the scripted outcomes are used up
    double latency = 0.5;     // seconds of real time from a load to its callback
    std::vector<bool> loads;  // scripted outcomes of the first loads, true = filled
    std::vector<bool> shows;  // scripted outcomes of the first shows, true = displayed
    double revenue = 0.001;   // dollars per impression
    double length = 5.0;      // seconds a full-screen creative runs (the video of a rewarded ad)
    double closeDelay = 1.0;  // seconds before an interstitial or app-open creative can be closed
};

struct NetworkSettings {
    double initLatency = 0.3;
    std::string networkName;
    std::map<AdFormat, FormatSettings> formats;
    const FormatSettings& Format(AdFormat format) const;
};

struct AdServiceSettings {
    unsigned seed = 1;
    NetworkSettings network;    // the ad network stand-in
    NetworkSettings mediation;  // the ad mediation stand-in

    static AdServiceSettings Defaults();
    // The settings in force for the SDK stand-ins created from now on.
    static const AdServiceSettings& Current();
    static void SetCurrent(AdServiceSettings settings);
};

// Parses the "ads" section of a services.json document. A document without one gives the
// defaults; a malformed section gives nothing and a message naming what is wrong.
std::optional<AdServiceSettings> ParseAdServiceSettings(const std::string& documentText,
                                                        std::string& error);

// Reads `servicesFile` when given, else services.json in `dataDir` when it exists, and makes
// the result current. A file that cannot be read or parsed is logged and the defaults are used.
void ConfigureAdServices(const std::string& dataDir,
                         const std::optional<std::string>& servicesFile);

}  // namespace peekaro::adsim
