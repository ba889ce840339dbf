#pragma once
// One service thread that runs jobs in the order they were posted. Destroying the worker
// cancels the job in progress (transfers watch the flag) and drops those not yet begun.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace peekaro::services {

class Worker {
  public:
    using Job = std::function<void(const std::atomic<bool>& cancel)>;

    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(Job job);
    // Waits until every job posted so far has ended; false after `bound`.
    bool WaitIdle(std::chrono::milliseconds bound);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    std::deque<Job> jobs_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace peekaro::services
