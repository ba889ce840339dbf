#pragma once
// Work handed from service threads to the engine's main thread. A service takes the queue on the
// main thread when it starts a job and posts the job's completion to it from its own thread; the
// engine runs what was posted in the input phase of its next frame, as an SDK's callbacks are
// relayed to the game loop. Once the engine is gone the queue is closed and posts are dropped.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace peekaro::services {

class MainThreadQueue {
  public:
    // Any thread. Returns false when the queue is closed and `fn` was dropped.
    bool Post(std::function<void()> fn);
    // Main thread: runs everything posted so far, in order.
    void Drain();
    void Close();
    bool closed() const;
    // Waits until something is posted (or `bound` passes); true when work is waiting.
    bool WaitForWork(std::chrono::milliseconds bound);

  private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> pending_;
    bool closed_ = false;
};

// The queue drained by the current engine, created on first use. Main thread only.
std::shared_ptr<MainThreadQueue> MainThread();

}  // namespace peekaro::services
