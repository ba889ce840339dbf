#pragma once
// The simulated SDKs do their work "elsewhere" and hand every callback to the game's main
// thread, as a mobile SDK's callbacks are relayed to the game loop: a posted callback runs at
// the start of the first frame at which its real-time delay has passed, never inside the call
// that posted it. One relay per engine.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace peekaro::adsim {

class SdkRelay : public EngineSystem {
  public:
    SdkRelay();
    ~SdkRelay() override;

    static SdkRelay& Get();  // of the current engine

    // Runs `fn` on the main thread `delaySeconds` of real time from now (at the next frame for 0).
    void Post(double delaySeconds, std::function<void()> fn);
    size_t pending() const { return queue_.size(); }

  private:
    void Pump();
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    Engine* engine_ = nullptr;
    ListenerId hook_ = 0;
    uint64_t next_ = 0;
    std::vector<Entry> queue_;
    std::vector<int> postedFrame_;  // the frame each entry was posted in
};

// The platform's notification of the application going to the background and coming back to
// the foreground: a minimised window or lost focus, then restored.
enum class AppState { Background, Foreground };

class AppStateEventNotifier {
  public:
    static inline Event<AppState> AppStateChanged;
    // Makes the current engine's pause and focus changes raise AppStateChanged (idempotent).
    static void Attach();
};

}  // namespace peekaro::adsim
