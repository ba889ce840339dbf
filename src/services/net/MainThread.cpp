#include "services/net/MainThread.h"

#include "engine/core/Engine.h"

namespace peekaro::services {

bool MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(fn));
    posted_.notify_all();
    return true;
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        now.swap(pending_);
    }
    // A job may post again; that waits for the next frame.
    for (auto& fn : now) fn();
}

void MainThreadQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, bound, [this] { return closed_ || !pending_.empty(); });
}

namespace {

// Lives as long as its engine and drains the queue at the start of every frame.
class MainThreadDispatch : public EngineSystem {
  public:
    MainThreadDispatch() : queue_(std::make_shared<MainThreadQueue>()) {
        Engine::Current().AddFrameHook(FramePhase::Input, [q = queue_] { q->Drain(); });
    }
    ~MainThreadDispatch() override { queue_->Close(); }
    const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

  private:
    std::shared_ptr<MainThreadQueue> queue_;
};

}  // namespace

std::shared_ptr<MainThreadQueue> MainThread() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // No frame loop to run it: a closed queue drops what is posted.
        auto closed = std::make_shared<MainThreadQueue>();
        closed->Close();
        return closed;
    }
    return engine->System<MainThreadDispatch>().queue();
}

}  // namespace peekaro::services
