/*
 * Writes each record to the event log on the caller's thread and leaves syncing, uploading and
 * queued checks to one worker thread. The logging calls go through Append, which wakes Run; Run
 * syncs the log, has UploadNext send one batch at a time, and sleeps when nothing is left or a
 * retry is due later. mutex_ guards the job queue and the flags both sides share, while the log
 * has its own lock. The log's HasPending is called with mutex_ held, so code holding the log's
 * lock must not take mutex_.
 */
#include "services/analytics/AnalyticsService.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

#include "engine/log/Log.h"
#include "services/config/Installation.h"
#include "services/net/Http.h"

namespace peekaro::services {
namespace {

std::shared_ptr<AnalyticsService>& Slot() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z",
                       fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms);
}

// Picks out the refusals that sending again would not change: 404 is final, while 408, 429 and 503
// are tried again.
bool Permanent(long status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

AnalyticsService::AnalyticsService(const std::filesystem::path& dataDir, AnalyticsSettings settings,
                                   std::string installationId, AttemptObserver onAttempt,
                                   Reachability reachable)
    : settings_(std::move(settings)),
      installationId_(std::move(installationId)),
      log_(std::make_unique<EventLog>(dataDir / EventLog::kFileName)),
      onAttempt_(std::move(onAttempt)),
      reachable_(std::move(reachable)) {
    thread_ = std::thread([this] { Run(); });
}

// Queued jobs are dropped, so a dependency check still waiting never calls back. cancel_ is the
// flag a running transfer was given, and the join comes before the members that the thread uses
// are destroyed.
AnalyticsService::~AnalyticsService() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    cancel_.store(true);
    wake_.notify_all();
    thread_.join();
}

std::shared_ptr<AnalyticsService> AnalyticsService::Current() {
    return Slot();
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    Slot() = std::move(service);
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        jobs_.push_back([this, done = std::move(done)] {
            done(log_->usable() ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
        });
    }
    wake_.notify_all();
}

bool AnalyticsService::Append(nlohmann::json record) {
    // Made once and stored with the record, so a batch sent again carries the same ids.
    record["id"] = RandomHex(16);
    record["time"] = UtcNow();
    if (!log_->Append(record)) return false;
    {
        std::lock_guard lock(mutex_);
        // Set after the write, so that once Run sees the flag the record is already in the file.
        appended_ = true;
    }
    wake_.notify_all();
    return true;
}

bool AnalyticsService::LogEvent(const std::string& name,
                                const std::vector<EventParameter>& parameters) {
    if (!collecting_.load()) return false;
    nlohmann::json params = nlohmann::json::object();
    for (const EventParameter& p : parameters) params[p.name] = p.value;
    return Append({{"kind", "event"}, {"name", name}, {"params", std::move(params)}});
}

bool AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collecting_.load()) return false;
    return Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

bool AnalyticsService::LogAdRevenue(const AdRevenue& r) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [k, v] : r.parameters) params[k] = v;
    return Append({{"kind", "attribution"},
                   {"name", r.eventName},
                   {"network", r.mediationNetwork},
                   {"revenue", r.revenue},
                   {"currency", r.currency},
                   {"params", std::move(params)}});
}

void AnalyticsService::FlushFor(std::chrono::milliseconds limit) {
    if (settings_.endpoint.empty()) return;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(mutex_);
    // Forgets an earlier failure, which would otherwise end the wait at once.
    failing_ = false;
    wake_.notify_all();
    progress_.wait_until(lock, deadline, [this] { return failing_ || !log_->HasPending(); });
}

bool AnalyticsService::UploadNext() {
    if (reachable_ && !reachable_()) {
        if (onAttempt_) onAttempt_({});
        return false;  // kept for when the network is back
    }
    EventLog::Batch batch = log_->ReadPending(settings_.batchSize);
    if (batch.skipped > 0)
        log::Warning("analytics: passed over {} unreadable lines of {}", batch.skipped,
                     log_->path().string());
    if (batch.lines.empty()) {
        // Moves the mark past unreadable lines; otherwise they would stay pending for ever.
        log_->MarkSent(batch.end);
        return true;
    }
    // The stored lines are JSON text already and are joined as they are; only the id needs
    // quoting. Two records give {"installationId":"...","events":[{...},{...}]}.
    std::string body =
        "{\"installationId\":" + nlohmann::json(installationId_).dump() + ",\"events\":[";
    for (size_t i = 0; i < batch.lines.size(); ++i) {
        if (i > 0) body += ',';
        body += batch.lines[i];
    }
    body += "]}";
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.endpoint;
    request.headers = {"Content-Type: application/json"};
    request.body = std::move(body);
    request.connectTimeoutMs = settings_.connectTimeoutMs;
    request.timeoutMs = settings_.timeoutMs;
    request.maxBytes = 64 * 1024;  // the answer is not read
    const HttpResponse response = Perform(request, &cancel_);
    UploadAttempt attempt{false, response.status, static_cast<int>(batch.lines.size())};
    if (response.ok()) {
        log_->MarkSent(batch.end);
        ++batchesUploaded_;
        log::Debug("analytics: uploaded {} records", batch.lines.size());
        attempt.accepted = true;
    } else if (response.transferred && Permanent(response.status)) {
        log::Error(
            "analytics: {} refused a batch of {} records with status {}; it is passed "
            "over",
            settings_.endpoint, batch.lines.size(), response.status);
        // Marked as sent although it was refused, since the mark is a single offset and later
        // records could not get past this batch.
        log_->MarkSent(batch.end);
        attempt.accepted = true;
    } else if (!cancel_.load()) {
        // Not logged when the destructor cancelled the transfer; the batch stays pending for the
        // next run.
        log::Warning("analytics: upload to {} failed: {}; retrying later", settings_.endpoint,
                     response.Describe());
    }
    if (onAttempt_) onAttempt_(attempt);
    return attempt.accepted;
}

// The lock is held while the shared flags and the queue are looked at and released for jobs, disk
// and network, so logging never waits for an upload. Jobs come first, one a round, with the stop
// flag checked between them.
void AnalyticsService::Run() {
    using Clock = std::chrono::steady_clock;
    const bool uploading = !settings_.endpoint.empty();
    auto backoff = std::chrono::milliseconds(settings_.retryMinMs);
    Clock::time_point retryAt = Clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool due = uploading && Clock::now() >= retryAt;
        if (stop_) return;
        if (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        // Cleared before the log is looked at: a record added during the sync or upload sets it
        // again, and the wait for new records then ends at once.
        appended_ = false;
        lock.unlock();
        log_->Sync();
        bool waitForRetry = false;
        if (due && log_->HasPending()) {
            if (UploadNext()) {
                backoff = std::chrono::milliseconds(settings_.retryMinMs);
            } else {
                retryAt = Clock::now() + backoff;
                // With a minimum of 1000 and a maximum of 5000 the waits are 1000, 2000, 4000 and
                // then 5000 ms; a batch that is done with brings back 1000.
                backoff = std::min(backoff * 2, std::chrono::milliseconds(settings_.retryMaxMs));
                waitForRetry = true;
            }
        }
        const bool more = uploading && !waitForRetry && log_->HasPending();
        lock.lock();
        if (due) {
            failing_ = waitForRetry;
            // Sent even when nothing was pending, so a waiting FlushFor can see that the log is
            // empty.
            progress_.notify_all();
        }
        if (more) continue;
        const auto ready = [this] { return stop_ || !jobs_.empty() || appended_; };
        if (waitForRetry) {
            // New records do not cut a back-off short; they go with the retry.
            wake_.wait_until(lock, retryAt, [this] { return stop_ || !jobs_.empty(); });
        } else {
            wake_.wait(lock, ready);
        }
    }
}

}  // namespace peekaro::services
