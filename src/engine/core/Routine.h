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
// Stopping destroys the coroutine frame (and so the locals) at once.

#include <coroutine>
#include <functional>
#include <memory>

namespace peekaro {

class Component;
struct RoutineState;  // defined in Routine.cpp / RoutineScheduler.h

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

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

    // co_await Routine: nested routine, see above.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting);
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

// Resumes on the first frame on which pred() holds (checked once per frame; not at once).
struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace peekaro
