/*
 * Drives coroutines from the frame loop. Start takes a frame over from its Routine, wraps it in a
 * shared state and resumes it at once; a co_await on a wait type then reaches a Wait method, which
 * records the suspended frame and queues an entry. ResumeFrameWaits and ResumeEndOfFrame later
 * pick the entries up and call Resume. gCurrent links the two sides, since an awaitable receives
 * only a coroutine handle and must find the state it belongs to. Finish destroys the root frame
 * and wakes the routines that waited for it.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"
#include "private/RoutineScheduler.h"

namespace peekaro {
namespace {

// The routine whose code is running, null outside Resume. Resume saves and restores it, so a
// routine that starts another becomes current again when the inner one suspends.
RoutineState* gCurrent = nullptr;

RoutineScheduler& Scheduler() {
    return Engine::Internal::Get().routines;
}

// Float steps summed in double drift by far less than this; it keeps Seconds(0.5) at exactly
// 30 frames of 1/60 s.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame it is meant to keep.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// Release leaves the handle null, so a frame handed to the scheduler is not destroyed here;
// unstarted and nested ones are.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning the nested handle switches straight to it, so it begins inside the same Resume call
// without a queue entry. FinalAwaiter uses parent to come back.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) {
    h_.promise().parent = awaiting;
    return h_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    auto parent = h.promise().parent;
    // After an exception the whole routine ends, so the awaiting routine is not continued.
    if (parent && !(gCurrent && gCurrent->failed)) return parent;
    // Gives control back to Resume. The frame stays suspended at its end, so root.done() can still
    // be read there.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    const char* owner = gCurrent ? gCurrent->ownerType : "unknown";
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("Routine of {} ended by an exception: {}", owner, e.what());
    } catch (...) {
        log::Error("Routine of {} ended by an exception", owner);
    }
    // FinalAwaiter and Resume both read this flag: the first does not return to the parent, the
    // second finishes the whole chain.
    if (gCurrent) gCurrent->failed = true;
}

// ---- handle and awaitables ----

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->ended;
}

void RoutineHandle::await_suspend(std::coroutine_handle<> awaiting) const {
    Scheduler().WaitRoutine(awaiting, state_);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().WaitNextFrame(h);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().WaitEndOfFrame(h);
}

void Seconds::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().WaitTime(h, seconds, false, Time::preciseTime());
}

void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().WaitTime(h, seconds, true, Time::preciseUnscaledTime());
}

void Until::await_suspend(std::coroutine_handle<> h) const {
    // The predicate lives in the Until object, which the suspended routine keeps alive, so its
    // address holds until the routine goes on.
    Scheduler().WaitUntil(h, &pred);
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    // Routines still queued here belong to components that are already gone.
    auto drop = [](std::vector<Entry>& v) { v.clear(); };
    drop(nextFrame_);
    drop(endOfFrame_);
    drop(until_);
    drop(ready_);
    gameTimers_.clear();
    realTimers_.clear();
}

RoutineState* RoutineScheduler::Current() {
    return gCurrent;
}

// An empty routine gives an empty handle. Otherwise the code runs up to its first wait before this
// returns, so a routine that never waits yields a handle that is no longer running.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->ownerType = owner->TypeName();
    state->root = h;
    state->leaf = h;
    // Listed before Resume, because the routine may end in that call and Finish then has to find
    // it in the list.
    Component::Internal::routines(*owner).push_back(state);
    RoutineHandle handle(state);
    Resume(state);
    return handle;
}

// Takes the state by value so that it outlives the call, even if the routine drops other
// references to it.
void RoutineScheduler::Resume(std::shared_ptr<RoutineState> s) {
    if (s->ended || !s->leaf) return;
    // Cleared before resuming, so that None afterwards means the routine suspended without
    // registering a wait.
    s->wait = RoutineWait::None;
    s->pred = nullptr;
    s->waitingOn = nullptr;
    // Queue entries carry the number current when they were made; raising it makes older entries
    // for this routine stale.
    ++s->waitSeq;
    RoutineState* previous = gCurrent;
    gCurrent = s.get();
    s->executing = true;
    // leaf is the innermost suspended frame, which may be nested several routines below root.
    s->leaf.resume();
    s->executing = false;
    gCurrent = previous;
    bool done = !s->root || s->root.done();
    if (!done && !s->ended && !s->failed && s->wait == RoutineWait::None) {
        log::Error("Routine of {} waited on something the engine does not resume; it ends",
                   s->ownerType);
    }
    if (done || s->ended || s->failed || s->wait == RoutineWait::None) Finish(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    s->ended = true;
    // A running frame cannot be destroyed; Resume finishes it once it suspends.
    if (s->executing) return;
    Finish(s);
}

void RoutineScheduler::StopAll(std::vector<std::shared_ptr<RoutineState>>& ownerList) {
    std::vector<std::shared_ptr<RoutineState>> list;
    list.swap(ownerList);
    for (auto& s : list) {
        // With no owner, Finish skips the search in a list that has already been emptied.
        s->owner = nullptr;
        Stop(s);
    }
    // Routines started by the stopped routines' destructors land in the cleared list.
}

// Ends a routine once: owner list first, then the frame, then the waiters.
void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Set before the frame is destroyed, because destructors of its locals may call Stop on this
    // same routine.
    s->finished = true;
    s->ended = true;
    s->wait = RoutineWait::None;
    ++s->waitSeq;
    if (s->owner) {
        auto& list = Component::Internal::routines(*s->owner);
        auto it = std::find(list.begin(), list.end(), s);
        if (it != list.end()) list.erase(it);
        s->owner = nullptr;
    }
    auto root = s->root;
    s->root = {};
    s->leaf = {};
    // Destroying the root also destroys nested frames, since their Routine objects live in the
    // awaiting frames.
    if (root) root.destroy();
    for (auto& w : s->waiters) {
        auto waiter = w.lock();
        // A waiter may have been stopped, or have moved on to another wait, since it signed up;
        // those are passed over.
        if (!waiter || waiter->ended || waiter->wait != RoutineWait::Routine ||
            waiter->waitingOn != s.get())
            continue;
        waiter->wait = RoutineWait::Ready;
        waiter->waitingOn = nullptr;
        ++waiter->waitSeq;
        ready_.push_back({waiter, waiter->waitSeq, stamp_});
    }
    s->waiters.clear();
}

// Snapshots waitSeq and the frame stamp, which later tell a stale entry and one begun this frame
// apart. The entry keeps the state alive, not the coroutine frame.
RoutineScheduler::Entry RoutineScheduler::MakeEntry(RoutineState* s) const {
    return {s->shared_from_this(), s->waitSeq, stamp_};
}

void RoutineScheduler::Suspend(std::coroutine_handle<> h, RoutineWait wait) {
    RoutineState* s = gCurrent;
    s->leaf = h;
    s->wait = wait;
}

void RoutineScheduler::WaitNextFrame(std::coroutine_handle<> h) {
    RoutineState* s = gCurrent;
    if (!s) {
        log::Error("NextFrame awaited outside a started routine");
        return;
    }
    Suspend(h, RoutineWait::NextFrame);
    nextFrame_.push_back(MakeEntry(s));
}

void RoutineScheduler::WaitEndOfFrame(std::coroutine_handle<> h) {
    RoutineState* s = gCurrent;
    if (!s) {
        log::Error("EndOfFrame awaited outside a started routine");
        return;
    }
    Suspend(h, RoutineWait::EndOfFrame);
    endOfFrame_.push_back(MakeEntry(s));
}

void RoutineScheduler::WaitTime(std::coroutine_handle<> h, double seconds, bool real, double now) {
    RoutineState* s = gCurrent;
    if (!s) {
        log::Error("Seconds awaited outside a started routine");
        return;
    }
    Suspend(h, real ? RoutineWait::RealTime : RoutineWait::GameTime);
    auto& heap = real ? realTimers_ : gameTimers_;
    // A negative duration counts as 0: at now = 10, Seconds(0.5) is due at 10.5 and Seconds(-1) at
    // 10.
    heap.push_back(
        {now + std::max(0.0, seconds), ++timedOrder_, stamp_, s->waitSeq, s->shared_from_this()});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::WaitUntil(std::coroutine_handle<> h, const std::function<bool()>* pred) {
    RoutineState* s = gCurrent;
    if (!s) {
        log::Error("Until awaited outside a started routine");
        return;
    }
    Suspend(h, RoutineWait::Until);
    s->pred = pred;
    until_.push_back(MakeEntry(s));
}

void RoutineScheduler::WaitRoutine(std::coroutine_handle<> h,
                                   const std::shared_ptr<RoutineState>& target) {
    RoutineState* s = gCurrent;
    if (!s) {
        log::Error("A routine handle awaited outside a started routine");
        return;
    }
    if (target.get() == s) {
        log::Error("Routine of {} waits for itself; it goes on next frame", s->ownerType);
        Suspend(h, RoutineWait::NextFrame);
        nextFrame_.push_back(MakeEntry(s));
        return;
    }
    Suspend(h, RoutineWait::Routine);
    s->waitingOn = target.get();
    // Held weakly, so waiting for a routine does not keep the waiter's state alive.
    target->waiters.push_back(s->weak_from_this());
}

// Relies on the earliest due entry being at the front, so the loop can stop at the first one that
// lies ahead.
void RoutineScheduler::ResumeTimed(std::vector<TimedEntry>& heap, double now) {
    deferred_.clear();
    while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        TimedEntry e = std::move(heap.back());
        heap.pop_back();
        if (e.state->ended || e.state->waitSeq != e.seq) continue;
        if (e.stamp >= stamp_) {
            // Kept out of the heap until the loop ends. Pushed back now, a Seconds(0) would be at
            // the front again and the loop would not end.
            deferred_.push_back(std::move(e));  // began this frame: not before the next
            continue;
        }
        Resume(std::move(e.state));
    }
    for (auto& e : deferred_) {
        heap.push_back(std::move(e));
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    deferred_.clear();
}

// Order within a pass: next-frame waits, game timers, real timers, conditions, then routines woken
// by the end of another.
void RoutineScheduler::ResumeFrameWaits(double gameTime, double realTime) {
    nextFrameWork_.clear();
    // Swapping first lets a resumed routine queue its next wait in nextFrame_ without disturbing
    // this iteration.
    nextFrameWork_.swap(nextFrame_);
    for (auto& e : nextFrameWork_) {
        if (!Valid(e)) continue;
        if (e.stamp >= stamp_) {
            nextFrame_.push_back(std::move(e));
            continue;
        }
        Resume(std::move(e.state));
    }
    nextFrameWork_.clear();

    ResumeTimed(gameTimers_, gameTime);
    ResumeTimed(realTimers_, realTime);

    untilWork_.clear();
    untilWork_.swap(until_);
    for (auto& e : untilWork_) {
        if (!Valid(e)) continue;
        bool holds = false;
        // A condition that began waiting this frame is not tested again; holds stays false and the
        // entry is requeued.
        if (e.stamp < stamp_) {
            try {
                holds = (*e.state->pred)();
            } catch (const std::exception& ex) {
                log::Error("Until condition of a {} routine threw: {}", e.state->ownerType,
                           ex.what());
                Stop(e.state);
                continue;
            }
        }
        if (holds) {
            Resume(std::move(e.state));
        } else {
            until_.push_back(std::move(e));
        }
    }
    untilWork_.clear();

    // Routines woken while these run are resumed in the same pass.
    for (size_t i = 0; i < ready_.size(); ++i) {
        // Moved out and reached by index, because Resume can append to ready_ and reallocate it.
        Entry e = std::move(ready_[i]);
        if (!Valid(e)) continue;
        Resume(std::move(e.state));
    }
    ready_.clear();
}

// There is no stamp test, so a wait begun earlier in the frame resumes at its end. One begun
// during this loop lands in the emptied list and waits for the next call.
void RoutineScheduler::ResumeEndOfFrame() {
    endOfFrameWork_.clear();
    endOfFrameWork_.swap(endOfFrame_);
    for (auto& e : endOfFrameWork_) {
        if (!Valid(e)) continue;
        Resume(std::move(e.state));
    }
    endOfFrameWork_.clear();
}

// Counts entries, not routines: those of stopped routines are included until a pass discards them.
size_t RoutineScheduler::waitingCount() const {
    return nextFrame_.size() + endOfFrame_.size() + until_.size() + ready_.size() +
           gameTimers_.size() + realTimers_.size();
}

}  // namespace peekaro
