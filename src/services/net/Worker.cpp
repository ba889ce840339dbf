/*
 * Runs posted jobs one after another on a single thread. Post and Run share the queue under one
 * mutex, while the atomic cancel flag is also handed to the running job.
 */
#include "services/net/Worker.h"

namespace peekaro::services {

// thread_ is declared last, so the mutex, queue and flags exist before Run starts.
Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        cancel_.store(true);
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits for the running job, which should therefore heed the flag.
    thread_.join();
}

void Worker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (cancel_.load()) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool Worker::WaitIdle(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, bound, [this] { return !busy_ && jobs_.empty(); });
}

void Worker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return cancel_.load() || !jobs_.empty(); });
            if (cancel_.load()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // Runs unlocked, so Post stays possible meanwhile; busy_ keeps WaitIdle from taking the
        // empty queue for idleness.
        job(cancel_);
        std::lock_guard lock(mutex_);
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace peekaro::services
