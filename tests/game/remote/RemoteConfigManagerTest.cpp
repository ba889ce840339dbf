/*
 * Drives whole start sequences of the remote configuration: the client fetches a document from a
 * local server or a file, the manager applies it to its table, and the values are cached in the
 * store under the placeholders' names. A start without a usable document falls back to the cached
 * values, or to the shipped defaults when nothing is cached. Tests that restart end one run and
 * begin another over the same store, so only stored values carry over. Checks look at both the
 * manager's getters and the store, because the two can differ.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/log/Log.h"
#include "game/remote/RemoteConfigFixture.h"

namespace peekaro {
namespace {

using P = AD_Placeholders;
using testing::Reply;

// Two values differ from the defaults, which shows that the document is really used. The cache
// takes in the whole table, so InterstatialAdItemNumber is stored as 10 although the test did not
// change it.
TEST_F(RemoteConfigTest, GoodDocumentIsAppliedAndCachedWithTheInstallationSent) {
    server.Serve(
        {200, DocumentWith({{"canShowBanner", false}, {"interstitialCapTime", 45}}).dump()});
    log::Capture logs;
    Run run = StartRun(server.Url("/config.json"));
    FinishStart(run);
    RemoteConfigManager& m = *run.manager;
    EXPECT_TRUE(m.isInitialized);
    EXPECT_FALSE(m.GetRemoteConfigBoolValue(P::canShowBanner));
    EXPECT_EQ(m.GetRemoteConfigIntegerValue(P::interstitialCapTime), 45);
    EXPECT_TRUE(m.GetRemoteConfigBoolValue(P::canShowInterstitial));
    EXPECT_EQ(Prefs::GetInt("canShowBanner", -1), 0);
    EXPECT_EQ(Prefs::GetInt("interstitialCapTime", -1), 45);
    EXPECT_EQ(Prefs::GetInt("InterstatialAdItemNumber", -1), 10);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "RemoteConfigInIt"));

    ASSERT_EQ(server.Requests().size(), 1u);
    const testing::ReceivedRequest request = server.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    const std::string id = request.headers.at("x-installation-id");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, run.client->installationId());
    // Compared as parsed JSON, so spacing and the order of keys in the header do not matter.
    EXPECT_EQ(nlohmann::json::parse(request.headers.at("x-config-attributes")),
              nlohmann::json::parse(R"({"user": {}, "app": {}})"));

    // The next start signs in with the same installation.
    EndRun(run);
    // A new client over the same store must send the identifier the first one left there, not make
    // another.
    Run second = StartRun(server.Url("/config.json"));
    FinishStart(second);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].headers.at("x-installation-id"), id);
}

// One way for a fetch to go wrong: what the server replies, and a piece of text that the log must
// then contain.
struct BadFetch {
    const char* name;
    Reply reply;
    const char* logged;  // part of the one line that says why
};

// Names the case in test listings.
void PrintTo(const BadFetch& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigBadFetch : public RemoteConfigTest,
                             public ::testing::WithParamInterface<BadFetch> {};

// The two seeded values differ from the defaults, so falling back to the table would be noticed.
// No seeded key exists for canShowInterstitial; if a failed fetch wrote anything from the table,
// that key would appear. A failed fetch also leaves isInitialized false, which is what lets a
// later attempt run.
TEST_P(RemoteConfigBadFetch, KeepsTheCachedValuesAndLogsOneLine) {
    // A previous run cached values that differ from the shipped defaults.
    Prefs::SetInt("canShowBanner", 0);
    Prefs::SetInt("interstitialCapTime", 77);
    server.Serve(GetParam().reply);
    log::Capture logs;
    // The short timeout of 400 ms keeps the slow case quick, while the other cases fail on the
    // reply itself.
    Run run = StartRun(server.Url("/config.json"), true, DefaultRemoteConfigVariables(), 400);
    FinishStart(run);
    RemoteConfigManager& m = *run.manager;
    EXPECT_FALSE(m.isInitialized);
    EXPECT_FALSE(m.GetRemoteConfigBoolValue(P::canShowBanner));
    EXPECT_EQ(m.GetRemoteConfigIntegerValue(P::interstitialCapTime), 77);
    EXPECT_EQ(Prefs::GetInt("canShowBanner", -1), 0);
    EXPECT_EQ(Prefs::GetInt("interstitialCapTime", -1), 77);
    EXPECT_FALSE(Prefs::HasKey("canShowInterstitial"));  // nothing was written
    EXPECT_FALSE(logs.Contains("RemoteConfigInIt"));
    // Counts the common prefix, so a failure reported twice, say by both the client and the
    // manager, would be caught.
    EXPECT_EQ(logs.Count("remote configuration:"), 1u);
    EXPECT_TRUE(logs.Contains(GetParam().logged)) << "log lacks: " << GetParam().logged;
    // Lets go of the reply that the slow case is still holding back.
    server.Release();
}

// An otherwise valid document with 70 * 1024 = 71680 characters of padding, so size is the one
// thing that can make it fail.
std::string LargeDocument() {
    nlohmann::json doc = DocumentWith({});
    doc["padding"] = std::string(70 * 1024, 'x');
    return doc.dump();
}

// A single wrong value turns down the whole document, even under a key such as "extra" that the
// table does not have. A fraction like 2.5 is refused for an integer rather than rounded. "imed
// out" leaves off the first letter so that either capitalisation matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigBadFetch,
    ::testing::Values(
        BadFetch{"SlowPastTheTimeout", Reply{200, "{}", "application/json", 0, true}, "imed out"},
        BadFetch{"ServerError", Reply{500, "oops", "text/plain"}, "status 500"},
        BadFetch{"Truncated",
                 Reply{200, DocumentWith({}).dump().substr(0, 40), "application/json", 4000},
                 "failed"},
        BadFetch{"Malformed", Reply{200, "{\"canShowBanner\": tru", "application/json"},
                 "not valid JSON"},
        BadFetch{"NotAnObject", Reply{200, "[1, 2]", "application/json"}, "not a JSON object"},
        BadFetch{"WrongBoolType",
                 Reply{200, DocumentWith({{"canShowBanner", "yes"}}).dump(), "application/json"},
                 "\"canShowBanner\" is \"yes\", expected true or false"},
        BadFetch{
            "WrongIntegerType",
            Reply{200, DocumentWith({{"interstitialCapTime", 2.5}}).dump(), "application/json"},
            "\"interstitialCapTime\" is 2.5, expected a whole number"},
        BadFetch{"NestedValue",
                 Reply{200, DocumentWith({{"extra", {{"a", 1}}}}).dump(), "application/json"},
                 "expected a plain value"},
        BadFetch{"TooLarge", Reply{200, LargeDocument(), "application/json"}, "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// A null passed to DocumentWith removes the key from the document. A successful fetch then gives
// the missing entries false and 0, not their shipped defaults, and caches those zeros, so a later
// offline start reads them too.
TEST_F(RemoteConfigTest, AFlagTheDocumentLacksBecomesFalseAndIsCachedAsZero) {
    server.Serve(
        {200, DocumentWith({{"canShowRewarded", nullptr}, {"dontTouchTime", nullptr}}).dump()});
    Run run = StartRun(server.Url("/c"));
    FinishStart(run);
    EXPECT_TRUE(run.manager->isInitialized);
    EXPECT_FALSE(run.manager->GetRemoteConfigBoolValue(P::canShowRewarded));
    EXPECT_EQ(Prefs::GetInt("canShowRewarded", -1), 0);
    EXPECT_EQ(run.manager->GetRemoteConfigIntegerValue(P::dontTouchTime), 0);
    EXPECT_EQ(Prefs::GetInt("dontTouchTime", -1), 0);
}

// The second fetch is asked of the client directly, without a call to the manager, yet the
// manager's values and the store both change. The manager therefore takes in any completed fetch
// of the installed client, not just the one from its own start.
TEST_F(RemoteConfigTest, AChangedDocumentIsAppliedOnTheNextFetch) {
    server.Serve({200, DocumentWith({{"currentVersion", 1}}).dump()});
    Run run = StartRun(server.Url("/c"));
    FinishStart(run);
    EXPECT_EQ(run.manager->GetRemoteConfigIntegerValue(P::currentVersion), 1);

    server.Serve({200, DocumentWith({{"currentVersion", 2}, {"hideAllAds", true}}).dump()});
    bool done = false;
    run.client->Fetch({}, {}, [&](const std::string& error) {
        EXPECT_EQ(error, "");
        done = true;
    });
    // The callback writes to a local variable, so the frames are run here until it has been
    // called.
    ASSERT_TRUE(testing::RunFramesUntil(*run.engine, [&] { return done; }));
    EXPECT_EQ(run.manager->GetRemoteConfigIntegerValue(P::currentVersion), 2);
    EXPECT_TRUE(run.manager->GetRemoteConfigBoolValue(P::hideAllAds));
    EXPECT_EQ(Prefs::GetInt("currentVersion"), 2);
    EXPECT_EQ(Prefs::GetInt("hideAllAds"), 1);
}

// The server has a good document ready, but the client reports no network and sends no request.
// The getters then give the defaults, 30 for interstitialCapTime, and nothing is cached: storing
// defaults here would make them look like fetched values. The second run is online and gets 5.
TEST_F(RemoteConfigTest, FreshInstallWithoutNetworkSeesTheDefaultsUntilALaterFetch) {
    server.Serve(
        {200, DocumentWith({{"canShowBanner", false}, {"interstitialCapTime", 5}}).dump()});
    log::Capture logs;
    Run run = StartRun(server.Url("/c"), false);
    FinishStart(run);
    RemoteConfigManager& m = *run.manager;
    EXPECT_FALSE(m.isInitialized);
    EXPECT_TRUE(m.GetRemoteConfigBoolValue(P::canShowBanner));
    EXPECT_EQ(m.GetRemoteConfigIntegerValue(P::interstitialCapTime), 30);
    EXPECT_FALSE(m.GetRemoteConfigBoolValue(P::hideAllAds));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(run.client->IsSignedIn());
    EXPECT_TRUE(logs.Contains("no network connection"));
    EXPECT_FALSE(Prefs::HasKey("canShowBanner"));

    EndRun(run);
    Run online = StartRun(server.Url("/c"), true);
    FinishStart(online);
    EXPECT_TRUE(online.manager->isInitialized);
    EXPECT_FALSE(online.manager->GetRemoteConfigBoolValue(P::canShowBanner));
    EXPECT_EQ(online.manager->GetRemoteConfigIntegerValue(P::interstitialCapTime), 5);
    EXPECT_EQ(Prefs::GetInt("interstitialCapTime"), 5);
}

// The first start ends with status 500 and leaves the manager uninitialised, so the retry goes
// through the full start again. After that succeeds, a further call must neither start nor fetch,
// which is why the server has seen two requests and not three.
TEST_F(RemoteConfigTest, InitializeAfterInternetRunsTheStartAgainUntilAFetchCompletes) {
    server.Serve({500, ""});
    Run run = StartRun(server.Url("/c"));
    FinishStart(run);
    EXPECT_FALSE(run.manager->isInitialized);
    server.Serve({200, DocumentWith({{"dontTouchTime", 12}}).dump()});
    run.manager->InitializeAfterInternet();
    RemoteConfigManager* m = run.manager;
    ASSERT_TRUE(testing::RunFramesUntil(*run.engine, [m] { return !m->starting(); }));
    EXPECT_TRUE(run.manager->isInitialized);
    EXPECT_EQ(run.manager->GetRemoteConfigIntegerValue(P::dontTouchTime), 12);
    // Once initialised it does nothing.
    run.manager->InitializeAfterInternet();
    EXPECT_FALSE(run.manager->starting());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RemoteConfigTest, ACustomFlagSurvivesARestartUntilTheNextFetch) {
    server.Serve({200, DocumentWith({{"useAdomobBanner", true}}).dump()});
    Run run = StartRun(server.Url("/c"));
    FinishStart(run);
    EXPECT_TRUE(run.manager->GetRemoteConfigBoolValue(P::useAdomobBanner));
    // Setting a flag by hand changes the value in memory and the stored one together.
    run.manager->SetCustomBoolPlaceholder(P::useAdomobBanner, false);
    EXPECT_FALSE(run.manager->GetRemoteConfigBoolValue(P::useAdomobBanner));
    EXPECT_EQ(Prefs::GetInt("useAdomobBanner", -1), 0);
    EndRun(run);

    // Closing and reopening the store shows that the flag reached the file. The offline start
    // keeps it at false; the online one replaces it with the document's true, so a flag set by
    // hand lasts only until the next successful fetch.
    Reopen();
    Run offline = StartRun(server.Url("/c"), false);
    FinishStart(offline);
    EXPECT_FALSE(offline.manager->GetRemoteConfigBoolValue(P::useAdomobBanner));
    EndRun(offline);

    Run online = StartRun(server.Url("/c"), true);
    FinishStart(online);
    EXPECT_TRUE(online.manager->GetRemoteConfigBoolValue(P::useAdomobBanner));
    EXPECT_EQ(Prefs::GetInt("useAdomobBanner", -1), 1);
}

// Both entries share one key. Reading stops at the first match and gives true, while saving goes
// through the table in order, writing 1 and then 0, so the store ends with 0. No frame has run
// yet, so the start sequence has not touched the table.
TEST_F(RemoteConfigTest, DuplicateEntriesReadTheFirstAndStoreTheLast) {
    RemoteConfigVariable first{
        P::canShowBanner, RemoteConfigVariableType::BoolType, true, 0, 0, ""};
    RemoteConfigVariable second{
        P::canShowBanner, RemoteConfigVariableType::BoolType, false, 0, 0, ""};
    Run run = StartRun(server.Url("/c"), false, {first, second});
    run.manager->SaveRemoteConfigValues();
    EXPECT_TRUE(run.manager->GetRemoteConfigBoolValue(P::canShowBanner));
    EXPECT_EQ(Prefs::GetInt("canShowBanner", -1), 0);
}

// Flags are cached as integers, and a number other than 0 or 1 is still accepted: 5 reads as true.
TEST_F(RemoteConfigTest, ACachedFiveReadsAsTrue) {
    Prefs::SetInt("hideAllAds", 5);
    Run run = StartRun(server.Url("/c"), false);
    FinishStart(run);
    EXPECT_TRUE(run.manager->GetRemoteConfigBoolValue(P::hideAllAds));
}

// The types here are chosen per entry and do not follow the shipped table: interstitialCapTime
// becomes a float and currentVersion a string. The getter has to match the entry's type, and the
// store keeps floats and strings as such. The value 9 lies outside the known types, so that entry
// keeps its true although the document says false.
TEST_F(RemoteConfigTest, EachTypeIsCachedAsItsOwnKindOfValue) {
    std::vector<RemoteConfigVariable> table = {
        {P::canShowBanner, RemoteConfigVariableType::BoolType, true, 0, 0, ""},
        {P::dontTouchTime, RemoteConfigVariableType::IntegerType, false, 3, 0, ""},
        {P::interstitialCapTime, RemoteConfigVariableType::FloatType, false, 0, 1.5f, ""},
        {P::currentVersion, RemoteConfigVariableType::StringType, false, 0, 0, "v"},
        {P::hideAllAds, static_cast<RemoteConfigVariableType>(9), true, 4, 0, ""},
    };
    server.Serve({200, R"({"canShowBanner": true, "dontTouchTime": 14,
                           "interstitialCapTime": 2.25, "currentVersion": "seven",
                           "hideAllAds": false})"});
    Run run = StartRun(server.Url("/c"), true, table);
    FinishStart(run);
    RemoteConfigManager& m = *run.manager;
    ASSERT_TRUE(m.isInitialized);
    EXPECT_EQ(m.GetRemoteConfigIntegerValue(P::dontTouchTime), 14);
    EXPECT_FLOAT_EQ(m.GetRemoteConfigFloatValue(P::interstitialCapTime), 2.25f);
    EXPECT_EQ(m.GetRemoteConfigStringValue(P::currentVersion), "seven");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("interstitialCapTime"), 2.25f);
    EXPECT_EQ(Prefs::GetString("currentVersion"), "seven");
    // An entry of no known type is left alone by every pass.
    EXPECT_TRUE(m.GetRemoteConfigBoolValue(P::hideAllAds));
    EXPECT_FALSE(Prefs::HasKey("hideAllAds"));
}

// The first manager moves to the persistent scene in its first frame, which keeps it alive when
// other scenes load. The second finds Instance taken and destroys itself; its Ref reads as null
// after one frame, while Instance still points to the first.
TEST_F(RemoteConfigTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Run run = StartRun(server.Url("/c"), false);
    run.engine->Step(1.0f / 60.0f);
    RemoteConfigManager* first = run.manager;
    EXPECT_EQ(RemoteConfigManager::Instance.get(), first);
    EXPECT_TRUE(first->sceneObject()->scene()->isPersistent());
    Scene* later = run.engine->scenes().CreateScene("MainMenu");
    Ref<RemoteConfigManager> second =
        later->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    run.engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfigManager::Instance.get(), first);
}

// The client also accepts file addresses, so the document is read without the local server. The
// comparison fails as soon as the file and the built-in table disagree on a flag or a number.
TEST_F(RemoteConfigTest, TheShippedDocumentIsReadFromAFileAddress) {
    Run run = StartRun("file://" + std::string(PEEKARO_SOURCE_DIR) + "/content/remote-config.json");
    FinishStart(run);
    ASSERT_TRUE(run.manager->isInitialized);
    // It serves what a player of this build gets before any fetch.
    for (const RemoteConfigVariable& v : DefaultRemoteConfigVariables()) {
        SCOPED_TRACE(std::string(AdPlaceholderName(v.placeholderName)));
        // Every entry is asked for both kinds of value. The flag getter must answer false for an
        // entry that is not a flag, whatever its boolValue says.
        EXPECT_EQ(run.manager->GetRemoteConfigBoolValue(v.placeholderName),
                  v.variableType == RemoteConfigVariableType::BoolType && v.boolValue);
        EXPECT_EQ(run.manager->GetRemoteConfigIntegerValue(v.placeholderName), v.integerValue);
    }
}

// Equal sizes together with exactly one entry per placeholder rule out gaps, duplicates and strays
// in the table.
TEST_F(RemoteConfigTest, EveryPlaceholderHasOneEntryOfItsTypeInTheShippedTable) {
    const auto table = DefaultRemoteConfigVariables();
    ASSERT_EQ(table.size(), AllAdPlaceholders().size());
    for (AD_Placeholders p : AllAdPlaceholders()) {
        int entries = 0;
        for (const RemoteConfigVariable& v : table)
            if (v.placeholderName == p) {
                ++entries;
                EXPECT_EQ(v.variableType, ExpectedVariableType(p)) << AdPlaceholderName(p);
            }
        EXPECT_EQ(entries, 1) << AdPlaceholderName(p);
    }
    // These spellings are keys in the document and in the store, so correcting one would cut it
    // off from values already saved. The number of currentVersion is pinned as well, and shifting
    // the enum would change it.
    EXPECT_EQ(AdPlaceholderName(P::useAdomobBanner), "useAdomobBanner");
    EXPECT_EQ(AdPlaceholderName(P::canShowAdoptiveBanner), "canShowAdoptiveBanner");
    EXPECT_EQ(AdPlaceholderName(P::InterstatialAdItemNumber), "InterstatialAdItemNumber");
    EXPECT_EQ(static_cast<int>(P::currentVersion), 28);
}

}  // namespace
}  // namespace peekaro
