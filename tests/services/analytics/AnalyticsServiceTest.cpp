/*
 * Runs AnalyticsService on a temporary data directory and checks what reaches its record file and
 * what reaches an HTTP collector on the loopback. Records go through Log or the service's own
 * calls into analytics.jsonl, are sent on in batches when there is a collector, and are read back
 * with FileRecords and Received. Uploads run beside the test thread, so tests wait on Attempts,
 * which the service feeds through its observer. Whatever a service callback captures is declared
 * before the service and so outlives it.
 */
#include "services/analytics/AnalyticsService.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

namespace peekaro::services {
namespace {

namespace fs = std::filesystem;
using peekaro::testing::LoopbackServer;

// Every record the collector was sent, by id, with how often it came.
std::map<std::string, int> Received(const LoopbackServer& server,
                                    std::vector<nlohmann::json>* all = nullptr) {
    // A body that is not JSON, or lacks events or an id, makes parse or at() throw, which fails
    // the test. A record uploaded twice gets a count of 2.
    std::map<std::string, int> ids;
    for (const auto& r : server.Requests()) {
        auto body = nlohmann::json::parse(r.body);
        for (const auto& e : body.at("events")) {
            ++ids[e.at("id").get<std::string>()];
            if (all) all->push_back(e);
        }
    }
    return ids;
}

// Parses one JSON value per line. A cut-off line makes parse throw, so reading the file back also
// proves that its lines are whole.
std::vector<nlohmann::json> FileRecords(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Counts upload attempts as the service reports them, for waiting on.
struct Attempts {
    // Guards both counters: the observer adds to them on the uploading thread while the test
    // thread waits.
    std::mutex mutex;
    std::condition_variable changed;
    int failed = 0, accepted = 0;
    // The returned function keeps a pointer to this object, so an Attempts must outlive the
    // service it is given to.
    AnalyticsService::AttemptObserver Observer() {
        return [this](const UploadAttempt& a) {
            std::lock_guard lock(mutex);
            (a.accepted ? accepted : failed) += 1;
            changed.notify_all();
        };
    }
    // The count runs from the start, not from the last wait: WaitFailed(2) passes at once if two
    // attempts have already failed. False means 30 seconds went by first.
    bool WaitFailed(int n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return failed >= n; });
    }
    bool WaitAccepted(int n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return accepted >= n; });
    }
};

class AnalyticsServiceTest : public ::testing::Test {
  protected:
    // With three records to a batch, 7 records go out as 3, 3 and 1. Retry waits of 20 to 80 ms
    // keep the tests that provoke failures short.
    AnalyticsSettings Settings(const std::string& endpoint) {
        AnalyticsSettings s;
        s.endpoint = endpoint;
        s.batchSize = 3;
        s.retryMinMs = 20;
        s.retryMaxMs = 80;
        s.timeoutMs = 5000;
        return s;
    }
    // Puts i into the parameter's key so that records can be told apart: i = 2 gives
    // mode_normal_level_2 with the value "start".
    bool Log(AnalyticsService& service, int i) {
        return service.LogEvent("peekaro", {{"mode_normal_level_" + std::to_string(i), "start"}});
    }
    fs::path File() const { return tmp.path() / "analytics.jsonl"; }

    // Outlives the locals of the test body, so the directory is still there while a service shuts
    // down.
    peekaro::testing::TempDir tmp;
};

TEST_F(AnalyticsServiceTest, RecordsAreWrittenAtOnceWithoutAnEndpoint) {
    AnalyticsService service(tmp.path(), Settings(""), "inst");
    ASSERT_TRUE(Log(service, 1));
    ASSERT_TRUE(service.SetUserProperty("quality", "high"));
    AdRevenue revenue;
    revenue.mediationNetwork = "TestNetwork";
    revenue.revenue = 0.0125;
    revenue.parameters = {{"ad_unit", "banner-1"}, {"ad_type", "Banner"}};
    ASSERT_TRUE(service.LogAdRevenue(revenue));
    ASSERT_TRUE(service.LogEvent("ad_impression", {{"ad_platform", "Max"}, {"value", 0.5}}));

    // Read without any wait: each call must have put its record in the file before it returned
    // true.
    const auto records = FileRecords(File());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["kind"], "event");
    EXPECT_EQ(records[0]["name"], "peekaro");
    EXPECT_EQ(records[0]["params"]["mode_normal_level_1"], "start");
    EXPECT_EQ(records[1]["kind"], "user_property");
    EXPECT_EQ(records[1]["value"], "high");
    EXPECT_EQ(records[2]["kind"], "attribution");
    // The test sets neither this name nor a currency on AdRevenue; the code under test fills in
    // both.
    EXPECT_EQ(records[2]["name"], "af_ad_revenue");
    EXPECT_EQ(records[2]["currency"], "USD");
    EXPECT_EQ(records[2]["params"]["ad_type"], "Banner");
    EXPECT_DOUBLE_EQ(records[3]["params"]["value"].get<double>(), 0.5);
    // Ids must differ because Received counts uploads by id.
    EXPECT_NE(records[0]["id"], records[1]["id"]);

    // Collection off: analytics records are refused, attribution still kept.
    service.SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(Log(service, 2));
    EXPECT_TRUE(service.LogAdRevenue(revenue));
    EXPECT_EQ(FileRecords(File()).size(), 5u);
}

TEST_F(AnalyticsServiceTest, TheCollectorDownThenUpReceivesEveryRecordOnce) {
    LoopbackServer collector;
    const int port = collector.port();
    // The port stays the same after a stop, so the service first meets refused connections and
    // later finds the collector at the same address.
    collector.Stop();
    Attempts attempts;
    AnalyticsService service(tmp.path(),
                             Settings("http://127.0.0.1:" + std::to_string(port) + "/collect"),
                             "inst-1", attempts.Observer());
    for (int i = 1; i <= 7; ++i) ASSERT_TRUE(Log(service, i));
    // A second failure shows that the service tries again by itself after the first.
    ASSERT_TRUE(attempts.WaitFailed(2));
    EXPECT_TRUE(service.log().HasPending());

    // Set before Start, or a request could still get the 404 that the server answers by default.
    collector.Serve({200, "{}"});
    collector.Start();
    ASSERT_TRUE(attempts.WaitAccepted(3));  // 7 records in batches of 3
    const auto ids = Received(collector);
    EXPECT_EQ(ids.size(), 7u);
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << id;
    // This can be relied on right after the wait only if a batch is marked as done before the
    // observer hears of it.
    EXPECT_FALSE(service.log().HasPending());
    const auto request = collector.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(nlohmann::json::parse(request.body)["installationId"], "inst-1");
}

TEST_F(AnalyticsServiceTest, AServerErrorIsRetriedAndARefusalIsPassedOver) {
    LoopbackServer collector;
    int calls = 0;
    // The server calls its handler under its own mutex, so calls needs no lock here.
    collector.SetHandler([&calls](const peekaro::testing::ReceivedRequest&) {
        ++calls;
        if (calls == 1) return peekaro::testing::Reply{503, ""};
        if (calls == 2) return peekaro::testing::Reply{400, "bad"};
        return peekaro::testing::Reply{200, ""};
    });
    Attempts attempts;
    log::Capture logs;
    {
        AnalyticsService service(tmp.path(), Settings(collector.Url("/c")), "i",
                                 attempts.Observer());
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(Log(service, i));
        ASSERT_TRUE(attempts.WaitAccepted(1));
        // The 503 is the one failure. The batch answered with 400 is given up and reported as
        // accepted, which is what ended the wait above; retrying it would hold up the records
        // behind it.
        EXPECT_EQ(attempts.failed, 1);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "refused a batch of 3 records with status 400"));
        ASSERT_TRUE(Log(service, 4));
        ASSERT_TRUE(attempts.WaitAccepted(2));
    }
    // The first batch goes out twice, for the 503 and the 400, and record 4 follows alone, so the
    // third request carries one event.
    ASSERT_EQ(collector.Requests().size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(collector.Requests()[2].body)["events"].size(), 1u);
}

TEST_F(AnalyticsServiceTest, AKilledProcessLosesNoRecordAndARestartUploadsEachOnce) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked before this test has a service or a server, since fork copies just the calling
    // thread; the child starts a service of its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Endpoint-less, as a run without a collector; killed right after its records count
        // as sent.
        close(ready[0]);
        AnalyticsService service(tmp.path(), Settings(""), "killed");
        for (int i = 1; i <= 5; ++i)
            if (!Log(service, i)) _exit(3);
        // Tells the parent that all five calls have returned. The child leaves through _exit,
        // which runs no destructors, so it does not remove the directory it shares with the
        // parent.
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(4);
        // The service is still alive when the kill comes, so no destructor gets to write anything
        // late.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Tells the kill apart from the child's own exits with 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(FileRecords(File()).size(), 5u);

    LoopbackServer collector;
    collector.Serve({200, ""});
    Attempts attempts;
    {
        AnalyticsService restarted(tmp.path(), Settings(collector.Url("/c")), "killed",
                                   attempts.Observer());
        // 5 records go out as 3 and 2, hence two accepted batches.
        ASSERT_TRUE(attempts.WaitAccepted(2));
    }
    const auto ids = Received(collector);
    EXPECT_EQ(ids.size(), 5u);
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1);

    // A new service on the same directory finds nothing left to send, so the upload progress must
    // be on disk and not just in memory.
    AnalyticsService again(tmp.path(), Settings(collector.Url("/c")), "killed");
    EXPECT_FALSE(again.log().HasPending());
}

TEST_F(AnalyticsServiceTest, AnUnfinishedLastLineIsDroppedAndTheRestKept) {
    {
        AnalyticsService service(tmp.path(), Settings(""), "i");
        ASSERT_TRUE(Log(service, 1));
    }
    {
        std::ofstream out(File(), std::ios::app);
        // Ends without a closing quote, brace or newline, like a write that was cut short.
        out << R"({"kind":"event","name":"half)";
    }
    // Must exist before the service, which finds the unfinished line while it is being
    // constructed.
    log::Capture logs;
    AnalyticsService service(tmp.path(), Settings(""), "i");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "dropped an unfinished last line"));
    // If the fragment were still there, this record would join its line and FileRecords would
    // throw.
    ASSERT_TRUE(Log(service, 2));
    const auto records = FileRecords(File());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["params"].begin().key(), "mode_normal_level_2");
}

TEST_F(AnalyticsServiceTest, TheDependencyCheckAnswersOnTheServiceThread) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<DependencyStatus> status;
    std::thread::id where;
    AnalyticsService service(tmp.path(), Settings(""), "i");
    service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        std::lock_guard lock(mutex);
        status = s;
        where = std::this_thread::get_id();
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    // The predicate looks at status under the mutex, so an answer that came before the wait is not
    // missed.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return status.has_value(); }));
    EXPECT_EQ(*status, DependencyStatus::Available);
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(AnalyticsServiceTest, AnUnwritableDataDirectoryMakesTheDependenciesUnavailable) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<DependencyStatus> status;
    log::Capture logs;
    // The folders do not exist, so the record file cannot be opened. The service is constructed
    // all the same: it refuses records and still answers the dependency check.
    AnalyticsService service(tmp.path() / "missing" / "dir", Settings(""), "i");
    EXPECT_FALSE(Log(service, 1));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "analytics: cannot open"));
    service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        std::lock_guard lock(mutex);
        status = s;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return status.has_value(); }));
    EXPECT_EQ(*status, DependencyStatus::UnavailableOther);
}

}  // namespace
}  // namespace peekaro::services
