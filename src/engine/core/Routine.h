#pragma once
// Routines: C++20 coroutines owned by the component that started them and resumed once per
// frame on the main thread by the engine.
//
//   Routine Blink(int times) {           // parameters by value: GCC 12 mishandles references
//       for (int i = 0; i < times; ++i) { // held across a suspension
//           co_await Seconds(0.5f);
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(3));   // runs at once up to its first wait
//
// Waits: NextFrame, Seconds (game time, scaled), RealSeconds (unscaled), EndOfFrame, Until(pred),
// `co_await OtherRoutine(...)` (runs it as a nested routine of the same owner and waits for its
// end) and `co_await handle` (waits for a routine started elsewhere; ends the wait when that
// routine ends, is stopped, or its owner is destroyed).
//
// A routine stops when it returns, when it is stopped through its handle or StopAllRoutines, when
// its owner component is disabled or its object deactivated, and when its owner is destroyed.
// Stopping destroys the coroutine frame (and so the locals) at once; a routine that stops itself
// runs on to its next wait, and its frame is destroyed there.
//
// A wait begun during frame N resumes on frame N+1 at the earliest (Seconds(0) included); one
// begun between frames resumes on the next frame. An exception escaping a routine is logged
// with the owner's type name and ends the routine.

#include <coroutine>
#include <functional>
#include <memory>

namespace peekaro {

class Component;
struct RoutineState;  // defined in RoutineScheduler.h

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // A nested routine hands control back to the routine that awaited it.
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    struct promise_type {
        std::coroutine_handle<> parent;  // the routine awaiting this one, when nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Releases the coroutine to the scheduler.
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await Routine: nested routine, see above. The awaiting routine owns the nested frame
    // through this object, so stopping it destroys the nested one too.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Handle of a started routine. Empty when default constructed or when the routine was never
// started; IsRunning() is false once it has ended for any reason.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    bool IsRunning() const;
    bool empty() const { return !state_; }
    explicit operator bool() const { return !empty(); }
    void Reset() { state_.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    // co_await handle
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Game time: scaled by Time::timeScale, so it does not pass while the game is paused.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Real time: unscaled, passes while the game is paused.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Goes on at once when pred() already holds; otherwise resumes on the first later frame on which
// it holds (checked once per frame, in the routine phase).
//
// Inside a loop, name the wait: `const Until done([ref] { ... }); co_await done;`. GCC 12 runs
// the destructor of a predicate lambda written in the co_await expression itself once more per
// pass of a loop, which releases its captures twice (a use after free under the sanitizers).
struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace peekaro
