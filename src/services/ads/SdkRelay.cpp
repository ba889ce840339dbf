/*
 * Holds callbacks in a queue until their real-time delay has passed and runs them from a hook in
 * the engine's input phase; it also turns pause and focus changes into one foreground or
 * background event. Post fills two vectors that Pump empties in step, so entry i of one belongs to
 * entry i of the other. Neither takes a lock, so both belong on one thread.
 */
#include "services/ads/SdkRelay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace peekaro::adsim {

SdkRelay::SdkRelay() : engine_(&Engine::Current()) {
    hook_ = engine_->AddFrameHook(FramePhase::Input, [this] { Pump(); });
}

// The hook's lambda holds this object's address, so it must go before the object does.
SdkRelay::~SdkRelay() {
    if (engine_) engine_->RemoveFrameHook(hook_);
}

SdkRelay& SdkRelay::Get() {
    return Engine::Current().System<SdkRelay>();
}

void SdkRelay::Post(double delaySeconds, std::function<void()> fn) {
    // A zero delay still waits for the next frame: callbacks never run inside the SDK call.
    const double now = Time::unscaledTime();
    queue_.push_back({now + std::max(0.0, delaySeconds), next_++, std::move(fn)});
    postedFrame_.push_back(Time::frameCount());
}

void SdkRelay::Pump() {
    const double now = Time::unscaledTime();
    const int frame = Time::frameCount();
    // Callbacks posted by callbacks wait for a later frame.
    std::vector<Entry> due;
    std::vector<Entry> keep;
    std::vector<int> keepFrames;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // A callback posted with no delay in frame 10 is already due there, yet the frame test
        // holds it until frame 11. The small margin keeps rounding from costing it a frame.
        if (queue_[i].due <= now + 1e-6 && postedFrame_[i] < frame)
            due.push_back(std::move(queue_[i]));
        else {
            keep.push_back(std::move(queue_[i]));
            keepFrames.push_back(postedFrame_[i]);
        }
    }
    // The queue is settled before a callback runs, so a callback can call Post without touching
    // the list being walked.
    queue_ = std::move(keep);
    postedFrame_ = std::move(keepFrames);
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Entry& e : due)
        if (e.fn) e.fn();
}

namespace {

// Turns the engine's application events into the SDK's notification.
class AppStateRelay : public Component {
  public:
    const char* TypeName() const override { return "AppStateRelay"; }
    void OnApplicationPause(bool paused) override { Change(!paused); }
    void OnApplicationFocus(bool focused) override { Change(focused); }

  private:
    void Change(bool foreground) {
        // Losing focus and being paused can both report the same change; the second finds the
        // state already set and raises nothing.
        if (foreground == foreground_) return;
        foreground_ = foreground;
        log::Info("application state: {}", foreground ? "foreground" : "background");
        AppStateEventNotifier::AppStateChanged.Invoke(foreground ? AppState::Foreground
                                                                 : AppState::Background);
    }
    bool foreground_ = true;
};

struct AppStateAttachment : EngineSystem {
    Ref<SceneObject> relay;
};

}  // namespace

void AppStateEventNotifier::Attach() {
    auto& attachment = Engine::Current().System<AppStateAttachment>();
    if (attachment.relay) return;
    SceneObject* o = Engine::Current().scenes().persistentScene().CreateObject("AppStateRelay");
    o->AddComponent<AppStateRelay>();
    attachment.relay = o;
}

}  // namespace peekaro::adsim
