/*
 * Checks how service settings are read from JSON, as text and as a file. ParseServicesConfig gives
 * back settings, or nothing and an error that says where the fault is; LoadServicesConfig reads a
 * file, logs such an error and hands back the defaults instead of failing. One fault discards the
 * whole file, so no half-read settings come out. The fixture's file does not exist until a test
 * calls Write.
 */
#include "services/config/ServicesConfig.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "engine/log/Log.h"
#include "support/TestSupport.h"

namespace peekaro::services {
namespace {

TEST(ServicesConfigTest, AFullFileSetsEveryValueAndOtherSectionsAreLeftAlone) {
    std::string error;
    // The numbers differ from one another, so a value read into the wrong field shows in the
    // comparisons. The unknown "ads" section must cause no error, unlike an unknown key inside a
    // known section.
    auto c = ParseServicesConfig(R"({
        "remoteConfig": {"url": "https://config.example/p.json", "connectTimeoutMs": 100,
                         "timeoutMs": 200, "maxBytes": 300},
        "analytics": {"endpoint": "http://127.0.0.1:9/collect", "batchSize": 7,
                      "connectTimeoutMs": 11, "timeoutMs": 12, "retryMinMs": 13,
                      "retryMaxMs": 14},
        "connectivity": {"pingHost": "1.1.1.1", "pingPort": 443, "pingTimeoutMs": 15},
        "ads": {"anything": [1, 2, 3]}
    })",
                                 error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->remoteConfig.url, "https://config.example/p.json");
    EXPECT_EQ(c->remoteConfig.maxBytes, 300);
    EXPECT_EQ(c->analytics.endpoint, "http://127.0.0.1:9/collect");
    EXPECT_EQ(c->analytics.batchSize, 7);
    EXPECT_EQ(c->analytics.retryMaxMs, 14);
    EXPECT_EQ(c->connectivity.pingHost, "1.1.1.1");
    EXPECT_EQ(c->connectivity.pingPort, 443);
}

TEST(ServicesConfigTest, WhatAFileLeavesOutKeepsItsDefault) {
    std::string error;
    auto c = ParseServicesConfig(R"({"analytics": {"batchSize": 2}})", error);
    ASSERT_TRUE(c) << error;
    const ServicesConfig defaults;
    EXPECT_EQ(c->analytics.batchSize, 2);
    // Compared with a fresh ServicesConfig, so this default may change freely, while the ping host
    // and port below are pinned to literal values.
    EXPECT_EQ(c->analytics.retryMinMs, defaults.analytics.retryMinMs);
    EXPECT_EQ(c->remoteConfig.url, "");
    EXPECT_EQ(c->connectivity.pingHost, "8.8.8.8");
    EXPECT_EQ(c->connectivity.pingPort, 53);
}

struct BadFile {
    const char* text;
    // A fragment to look for in the message, so the wording around it may change.
    const char* error;
};

// Names the case in test listings.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.text;
}

class ServicesConfigBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ServicesConfigBadFile, IsRefusedWithThePathOfTheFault) {
    std::string error;
    EXPECT_FALSE(ParseServicesConfig(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The cases go from text that is not JSON, through wrong types, to single values out of range,
// such as port 70000 when 65535 is the highest. One is a fault between two values: retryMinMs 500
// is fine alone but exceeds retryMaxMs 100. A misspelt key is refused too, so that a typing error
// does not quietly leave a default in place. Cases are named by position, File0 onwards, so
// inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesConfigBadFile,
    ::testing::Values(
        BadFile{"{\"remoteConfig\": ", "not valid JSON"}, BadFile{"[]", "/: expected an object"},
        BadFile{R"({"remoteConfig": 3})", "/remoteConfig: expected an object"},
        BadFile{R"({"remoteConfig": {"url": "ftp://host/x"}})", "/remoteConfig/url"},
        BadFile{R"({"remoteConfig": {"url": "file://relative/x"}})", "absolute path"},
        BadFile{R"({"analytics": {"endpoint": 5}})", "/analytics/endpoint"},
        BadFile{R"({"analytics": {"batchSize": 0}})", "/analytics/batchSize: expected a whole"},
        BadFile{R"({"analytics": {"batchSize": 2.5}})", "/analytics/batchSize"},
        BadFile{R"({"analytics": {"retryMinMs": 500, "retryMaxMs": 100}})", "retryMaxMs"},
        BadFile{R"({"analytics": {"endpoimt": "http://x"}})", "/analytics/endpoimt: unknown key"},
        BadFile{R"({"connectivity": {"pingPort": 70000}})", "/connectivity/pingPort"},
        BadFile{R"({"connectivity": {"pingHost": "a b"}})", "/connectivity/pingHost"}),
    [](const auto& info) { return "File" + std::to_string(info.index); });

class ServicesConfigFileTest : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller loads it. A second call replaces the first text.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    testing::TempDir tmp;
    // Initialised from tmp, so it must stay declared after it.
    std::filesystem::path file = tmp.path() / "services.json";
};

TEST_F(ServicesConfigFileTest, AMissingFileInTheDataDirectoryMeansTheDefaultsQuietly) {
    log::Capture logs;
    // With false a missing file is normal and goes unreported; with true, as in the next test, the
    // same absence is an error.
    const ServicesConfig c = LoadServicesConfig(file, false);
    EXPECT_EQ(c.analytics.endpoint, "");
    EXPECT_FALSE(logs.Contains(LogLevel::Error, "services"));
}

TEST_F(ServicesConfigFileTest, AMissingNamedFileOrABadOneGivesOneErrorAndTheDefaults) {
    {
        // The block gives the first load a Capture of its own, so each count of 1 covers a single
        // load.
        log::Capture logs;
        const ServicesConfig c = LoadServicesConfig(file, true);
        EXPECT_EQ(c.remoteConfig.timeoutMs, ServicesConfig{}.remoteConfig.timeoutMs);
        EXPECT_EQ(logs.Count("services:"), 1u);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, file.string() + ": cannot be read"));
    }
    // The endpoint is good and batchSize is not, yet the endpoint falls back to its default as
    // well. The error is logged although the flag is false, which excuses a missing file but not a
    // bad one.
    Write(R"({"analytics": {"endpoint": "http://127.0.0.1:1/c", "batchSize": -1}})");
    log::Capture logs;
    const ServicesConfig c = LoadServicesConfig(file, false);
    EXPECT_EQ(c.analytics.endpoint, "");
    EXPECT_EQ(logs.Count("services:"), 1u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "/analytics/batchSize"));
}

TEST_F(ServicesConfigFileTest, AGoodFileIsUsed) {
    Write(R"({"remoteConfig": {"url": "http://127.0.0.1:8/c.json"}})");
    EXPECT_EQ(LoadServicesConfig(file, false).remoteConfig.url, "http://127.0.0.1:8/c.json");
}

}  // namespace
}  // namespace peekaro::services
