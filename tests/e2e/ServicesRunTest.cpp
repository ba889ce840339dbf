// The outside services through the peekaro binary, headless: remote configuration served by a
// test server on the loopback and picked up again at the next start, level events arriving at a
// test collector, and a run without any network that plays all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "e2e/BinaryRunner.h"
#include "engine/device/NetworkReachability.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LoopbackServer.h"

namespace peekaro {
namespace {

using nlohmann::json;

// Each test gets its own data directory, services file and loopback server. A test sets the
// server's answer and writes a services file pointing at it, then runs the binary and checks its
// log, its store and the requests that arrived.
class ServicesRun : public PeekaroBinary {
  protected:
    // Skipping in SetUp keeps the test body from running, so such a machine reports a skip and not
    // a failure.
    void SetUp() override {
        // The game reaches its services only over a network interface that is up.
        if (ClassifyInterfaces(ListNetworkInterfaces()) == NetworkReachability::NotReachable)
            GTEST_SKIP() << "this machine has no network interface up";
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    void WriteServices(const json& services) { std::ofstream(servicesFile) << services.dump(2); }
    // Keeps the last 3000 characters for failure messages. The size is compared first because the
    // unsigned subtraction would wrap on a short text: 5000 characters start at 2000, 1200 start
    // at 0.
    std::string Tail(const std::string& s) const {
        return s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
    }
    fs::path data = tmp.path() / "data";
    fs::path servicesFile = tmp.path() / "services.json";
    testing::LoopbackServer server;
};

TEST_F(ServicesRun, AChangedRemoteValueIsPickedUpAtTheNextStart) {
    server.Serve({200, R"({"interstitialCapTime": 41, "canShowBanner": true})"});
    WriteServices({{"remoteConfig", {{"url", server.Url("/peekaro.json")}}}});
    // Both starts use the same arguments and data directory, so the served document is the only
    // thing the test changes between them.
    const std::vector<std::string> args = {"--headless",          "--log-level", "info",
                                           "--data-dir",          data.string(), "--services",
                                           servicesFile.string(), "--frames",    "30"};
    RunResult first = Run(args);
    ASSERT_EQ(first.status, 0) << Tail(first.err);
    EXPECT_NE(first.err.find("RemoteConfigInIt"), std::string::npos) << Tail(first.err);
    {
        auto store = KeyValueStore::Open(StoreFileIn(data));
        // The default of -1 matches neither a served value nor a cached "off", so a key that was
        // never written fails the check. Booleans are stored as 1 and 0.
        EXPECT_EQ(store->GetInt("interstitialCapTime", -1), 41);
        EXPECT_EQ(store->GetInt("canShowBanner", -1), 1);
        // Keys the document lacks are cached as off.
        EXPECT_EQ(store->GetInt("hideAllAds", -1), 0);
    }

    // Changed while no game is running, so only the second start can fetch it. Both values differ
    // from the first document, which shows that the cached ones were replaced.
    server.Serve({200, R"({"interstitialCapTime": 42, "canShowBanner": false})"});
    RunResult second = Run(args);
    ASSERT_EQ(second.status, 0) << Tail(second.err);
    auto store = KeyValueStore::Open(StoreFileIn(data));
    EXPECT_EQ(store->GetInt("interstitialCapTime", -1), 42);
    EXPECT_EQ(store->GetInt("canShowBanner", -1), 0);
    const auto requests = server.Requests();
    // One request for each start. This has to be an ASSERT, since the next check indexes both.
    ASSERT_EQ(requests.size(), 2u);
    // The id is expected to outlive the process, as both starts share one data directory.
    EXPECT_EQ(requests[0].headers.at("x-installation-id"),
              requests[1].headers.at("x-installation-id"));
}

TEST_F(ServicesRun, TheCollectorReceivesTheStartAndCompleteOfAnAutoplayedLevel) {
    server.Serve({200, "{}"});
    WriteServices({{"analytics", {{"endpoint", server.Url("/collect")}}}});
    RunResult r = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                       "--services", servicesFile.string(), "--autoplay", "Normal1"});
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    std::vector<json> events;
    for (const auto& request : server.Requests()) {
        // Only posts to the collector's path carry events; other requests are passed over.
        if (request.path != "/collect") continue;
        const json body = json::parse(request.body);
        // Events may come spread over several posts, so they are gathered into one list before
        // counting.
        for (const json& e : body.at("events")) events.push_back(e);
    }
    // Counts the events whose level parameter has the given value. The name is tested first, so
    // "params" is read only from events named peekaro, and an event without the parameter yields
    // "" and does not count.
    auto sent = [&](const std::string& value) {
        return std::count_if(events.begin(), events.end(), [&](const json& e) {
            return e.value("name", "") == "peekaro" &&
                   e["params"].value("mode_normal_level_1", "") == value;
        });
    };
    EXPECT_GE(sent("start"), 1) << json(events).dump();
    EXPECT_GE(sent("complete"), 1) << json(events).dump();
    // Each record arrived once.
    std::set<std::string> ids;
    // insert() reports false for an id already in the set, so with ids a, b, a the third record
    // fails.
    for (const json& e : events) EXPECT_TRUE(ids.insert(e.at("id").get<std::string>()).second);
}

TEST_F(ServicesRun, WithoutAnyNetworkTheGameStartsPlaysAndSaysWhy) {
    // The server is up and would answer, so the empty request list checked below comes from
    // --offline and not from a missing server.
    server.Serve({200, R"({"interstitialCapTime": 41})"});
    WriteServices({{"remoteConfig", {{"url", server.Url("/peekaro.json")}}},
                   {"analytics", {{"endpoint", server.Url("/collect")}}}});
    RunResult r =
        Run({"--headless", "--log-level", "info", "--offline", "--data-dir", data.string(),
             "--services", servicesFile.string(), "--autoplay", "Normal1"});
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    // The autoplay result goes to standard output, while the log lines checked after it go to
    // standard error.
    EXPECT_NE(r.out.find("autoplay Normal1: found"), std::string::npos);
    EXPECT_NE(r.err.find("remote configuration: no network connection"), std::string::npos)
        << Tail(r.err);
    EXPECT_EQ(r.err.find("RemoteConfigInIt"), std::string::npos);
    EXPECT_NE(r.err.find("Firebase Initialized"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
    // The level's events wait in the data directory for a run with a network.
    std::ifstream in(data / "analytics.jsonl");
    std::string line;
    // The file holds one JSON record on each line, and each comparison adds 1 or 0. At least two
    // are expected, the level's start and its complete.
    int records = 0;
    while (std::getline(in, line)) records += json::parse(line).value("name", "") == "peekaro";
    EXPECT_GE(records, 2);
    auto store = KeyValueStore::Open(StoreFileIn(data));
    // Without a fetch nothing may be cached, so a later reader can still tell "never fetched" from
    // a value.
    EXPECT_FALSE(store->HasKey("interstitialCapTime"));
}

TEST_F(ServicesRun, ABadServicesFileGivesOneErrorAndTheDefaults) {
    // Valid JSON with a value of the wrong type, so it is the check of the setting that fails and
    // not the parsing.
    std::ofstream(servicesFile) << R"({"analytics": {"batchSize": "many"}})";
    RunResult r = Run({"--headless", "--log-level", "info", "--data-dir", data.string(),
                       "--services", servicesFile.string(), "--frames", "30"});
    // A bad services file is reported but does not stop the game, which still exits with 0.
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    size_t errors = 0;
    // Each search resumes one character past the last match, so the loop moves on and counts each
    // error line once.
    for (size_t at = r.err.find("[error] services: "); at != std::string::npos;
         at = r.err.find("[error] services: ", at + 1))
        ++errors;
    EXPECT_EQ(errors, 1u) << Tail(r.err);
    // The message names the setting by its path in the document, so a reader can find the bad
    // value.
    EXPECT_NE(r.err.find("/analytics/batchSize: expected a whole number"), std::string::npos);
    // The defaults: the document shipped in content/.
    EXPECT_NE(r.err.find("RemoteConfigInIt"), std::string::npos) << Tail(r.err);
}

}  // namespace
}  // namespace peekaro
