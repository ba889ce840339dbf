// The "ads" section of services.json: defaults that make ads appear, scripted outcomes, and
// clear errors with a fallback for a bad file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "services/ads/AdServiceSettings.h"
#include "services/ads/FormatSimulator.h"
#include "support/TestSupport.h"

namespace peekaro::adsim {
namespace {

TEST(AdServiceSettings, DefaultsFillEveryFormatOfBothNetworks) {
    std::string error;
    // A document with no "ads" section is valid and yields the defaults.
    auto s = ParseAdServiceSettings("{}", error);
    ASSERT_TRUE(s) << error;
    // The two networks serve different formats, so each loop lists its own. Only the mediation
    // formats are also checked for a revenue.
    for (AdFormat f : {AdFormat::Banner, AdFormat::LargeBanner, AdFormat::AppOpen,
                       AdFormat::RewardedInterstitial})
        EXPECT_EQ(s->network.Format(f).fill, 1.0) << AdFormatKey(f);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::AppOpen}) {
        EXPECT_EQ(s->mediation.Format(f).fill, 1.0) << AdFormatKey(f);
        EXPECT_GT(s->mediation.Format(f).revenue, 0) << AdFormatKey(f);
    }
}

TEST(AdServiceSettings, ReadsScriptedOutcomesAndNumbers) {
    std::string error;
    // Sets values for both networks at once, so that a number filed under the wrong one would show
    // up.
    auto s = ParseAdServiceSettings(R"({"ads": {"seed": 9,
        "network": {"initLatency": 0.5, "formats": {"banner": {"loads": ["fail", "fail", "fail"]}}},
        "mediation": {"networkName": "Sim", "formats": {"rewarded": {"loads": ["fail", "fill"],
            "shows": ["fail"], "fill": 0.5, "latency": 2, "revenue": 0.02, "length": 7}}}}})",
                                    error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->seed, 9u);
    EXPECT_EQ(s->network.initLatency, 0.5);
    // "fail" is read as false and "fill" as true, in the order written.
    EXPECT_EQ(s->network.Format(AdFormat::Banner).loads, (std::vector<bool>{false, false, false}));
    // Refers into `s`, so it is valid only as long as the settings are.
    const FormatSettings& r = s->mediation.Format(AdFormat::Rewarded);
    EXPECT_EQ(r.loads, (std::vector<bool>{false, true}));
    EXPECT_EQ(r.shows, (std::vector<bool>{false}));
    EXPECT_EQ(r.fill, 0.5);
    EXPECT_EQ(r.latency, 2);
    EXPECT_EQ(r.revenue, 0.02);
    EXPECT_EQ(r.length, 7);
    EXPECT_EQ(s->mediation.networkName, "Sim");
    // Formats left out keep their defaults.
    EXPECT_EQ(s->mediation.Format(AdFormat::Interstitial).fill, 1.0);
}

TEST(AdServiceSettings, MalformedSectionsAreRefusedWithTheirPath) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Each document breaks one rule and is paired with a part of its message. "mrec" is refused
    // here because it stands under "network"; mediation knows that format. A fill of 2 is a number
    // but outside the range, and gets the same message as a non-number.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"ads": 3})", "ads: expected an object"},
        {R"({"ads": {"network": {"formats": {"mrec": {}}}}})",
         "ads.network.formats.mrec: unknown format"},
        {R"({"ads": {"mediation": {"formats": {"banner": {"loads": ["maybe"]}}}}})",
         "ads.mediation.formats.banner.loads: expected \"fill\" or \"fail\""},
        {R"({"ads": {"mediation": {"formats": {"banner": {"fill": 2}}}}})",
         "ads.mediation.formats.banner.fill: expected a number"},
        {R"({"ads": {"seed": -1}})", "ads.seed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseAdServiceSettings(c.doc, error)) << c.doc;
        // Searches for a part, so the message may say more around it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.doc << " -> " << error;
    }
}

TEST(AdServiceSettings, ABadFileIsLoggedAndTheDefaultsAreUsed) {
    testing::TempDir dir;
    const std::string path = (dir.path() / "services.json").string();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(path) << R"({"ads": {"mediation": {"formats": {"banner": {"fill": 0}}}}})";
    // With no path given, services.json in the folder is used.
    ConfigureAdServices(dir.str(), std::nullopt);
    // A fill of 0 differs from the default 1, so this shows that the file was read, and it sets up
    // the fallback check below.
    EXPECT_EQ(AdServiceSettings::Current().mediation.Format(AdFormat::Banner).fill, 0.0);

    std::ofstream(path) << "{ not json";
    log::Capture capture;
    ConfigureAdServices(dir.str(), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the simulated ad networks use their defaults"));
    // Back to 1 and not the 0 of the earlier good file: a bad file leads to the defaults, not to
    // the last settings that worked.
    EXPECT_EQ(AdServiceSettings::Current().mediation.Format(AdFormat::Banner).fill, 1.0);

    // A path given explicitly is used in place of the folder's file.
    ConfigureAdServices(dir.str(), (dir.path() / "missing.json").string());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot read"));
    // The current settings are shared by the whole process, so they are put back for the tests
    // that follow.
    AdServiceSettings::SetCurrent(AdServiceSettings::Defaults());
}

TEST(FormatSimulator, ScriptedOutcomesComeFirstThenTheFillRate) {
    FormatSettings f;
    // The script is used up after three loads, and a fourth has to fall back on the fill rate.
    f.loads = {false, true, false};
    f.shows = {false};
    f.fill = 0;
    FormatSimulator sim(f, 1);
    EXPECT_FALSE(sim.NextLoadFills());
    EXPECT_TRUE(sim.NextLoadFills());
    EXPECT_FALSE(sim.NextLoadFills());
    EXPECT_FALSE(sim.NextLoadFills());  // fill 0 from here on
    EXPECT_FALSE(sim.NextShowDisplays());
    // Past the end of the `shows` script a show succeeds, even though the fill rate here is 0.
    EXPECT_TRUE(sim.NextShowDisplays());

    // Clears the scripts too, so the loads below depend on chance alone.
    f = {};
    f.fill = 0.5;
    FormatSimulator a(f, 42), b(f, 42);
    int fills = 0;
    for (int i = 0; i < 400; ++i) {
        const bool x = a.NextLoadFills();
        EXPECT_EQ(x, b.NextLoadFills());  // the same seed gives the same fills
        fills += x;
    }
    // 400 loads at 0.5 give 200 fills on average with a standard deviation of 10, so the limits
    // lie six deviations away. The fixed seed makes the count the same on each run.
    EXPECT_GT(fills, 140);
    EXPECT_LT(fills, 260);
}

}  // namespace
}  // namespace peekaro::adsim
