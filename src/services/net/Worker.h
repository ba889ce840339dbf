#pragma once
// One service thread that runs jobs in the order they were posted. Destroying the worker
// cancels the job in progress (transfers watch the flag) and drops those not yet begun.

#include <atomic>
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

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace peekaro::services
