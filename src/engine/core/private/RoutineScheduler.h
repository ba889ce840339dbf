#pragma once
// Engine-internal: the state behind a RoutineHandle and the per-engine scheduler that resumes
// routines once per frame. Game code uses Routine.h and Component's operations instead.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace peekaro {

enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    GameTime,
    RealTime,
    EndOfFrame,
    Until,
    Routine,  // another routine's handle
    Ready,    // the awaited routine ended; resume in the next routine phase
};

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Component* owner = nullptr;
    const char* ownerType = "Component";
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended frame: what resuming continues
    RoutineWait wait = RoutineWait::None;
    uint64_t waitSeq = 0;  // changes on every resume, so stale queue entries are recognised
    const std::function<bool()>* pred = nullptr;  // lives in the awaiting frame
    RoutineState* waitingOn = nullptr;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool ended = false;      // IsRunning() is false
    bool finished = false;   // frame destroyed, owner forgotten, waiters woken
    bool executing = false;  // its code is on the call stack right now
    bool failed = false;     // an exception escaped
};

class RoutineScheduler {
  public:
    // `stamp` is the engine's frame stamp: the index of the frame under way, or of the last one
    // between frames.
    explicit RoutineScheduler(const int64_t& stamp) : stamp_(stamp) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(std::vector<std::shared_ptr<RoutineState>>& ownerList);

    // The routine whose code runs right now (null outside routines).
    static RoutineState* Current();
    void WaitNextFrame(std::coroutine_handle<> h);
    void WaitEndOfFrame(std::coroutine_handle<> h);
    void WaitTime(std::coroutine_handle<> h, double seconds, bool real, double now);
    void WaitUntil(std::coroutine_handle<> h, const std::function<bool()>* pred);
    void WaitRoutine(std::coroutine_handle<> h, const std::shared_ptr<RoutineState>& target);

    // Routine phase of frame `stamp_`: next-frame waits, elapsed game and real time, predicates,
    // then routines whose awaited routine ended.
    void ResumeFrameWaits(double gameTime, double realTime);
    void ResumeEndOfFrame();

    size_t waitingCount() const;

  private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        uint64_t seq;
        int64_t stamp;
    };
    struct TimedEntry {
        double due;
        uint64_t order;  // FIFO among equal due times
        int64_t stamp;
        uint64_t seq;
        std::shared_ptr<RoutineState> state;
    };
    struct Later {
        bool operator()(const TimedEntry& a, const TimedEntry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    void Suspend(std::coroutine_handle<> h, RoutineWait wait);
    static bool Valid(const Entry& e) { return !e.state->ended && e.state->waitSeq == e.seq; }
    void Resume(std::shared_ptr<RoutineState> state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void ResumeTimed(std::vector<TimedEntry>& heap, double now);
    Entry MakeEntry(RoutineState* s) const;

    const int64_t& stamp_;
    uint64_t timedOrder_ = 0;
    std::vector<Entry> nextFrame_, nextFrameWork_;
    std::vector<Entry> endOfFrame_, endOfFrameWork_;
    std::vector<Entry> until_, untilWork_;
    std::vector<Entry> ready_;
    std::vector<TimedEntry> gameTimers_, realTimers_, deferred_;
};

}  // namespace peekaro
