/*
 * Keeps the vibration, shake and reachability state in one function-local object shared by the
 * static methods. A vibration goes to the installed haptic callback first; if there is none or it
 * returns false, only the shake's start and length are stored. ScreenShakeOffset then derives the
 * offset from the unscaled clock on each call, so no per-frame update is needed. Reachability is
 * classified from the interface list and reused for a second.
 */
#include "engine/device/Device.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

struct State {
    Device::HapticFn haptic;
    // Negative until the first shake.
    double shakeStart = -1;  // Time::unscaledTime() at the start
    double shakeSeconds = 0;
    bool forcedOffline = false;
    NetworkReachability cached = NetworkReachability::NotReachable;
    std::chrono::steady_clock::time_point cachedAt{};
    bool hasCache = false;
};

State& S() {
    static State state;
    return state;
}

// Reachability is asked for often (before every ad request); the interfaces change rarely.
constexpr auto kReachabilityCache = std::chrono::seconds(1);
constexpr int kMaxVibrationMs = 5000;

}  // namespace

void Device::SetHapticBackend(HapticFn fn) {
    S().haptic = std::move(fn);
}

bool Device::hasHaptics() {
    return static_cast<bool>(S().haptic);
}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    milliseconds = std::min(milliseconds, kMaxVibrationMs);
    if (S().haptic && S().haptic(milliseconds)) return;
    // No motor: a short shake of the picture stands in for it.
    const float seconds = std::clamp(milliseconds / 1000.0f, 0.15f, 0.6f);
    // The default 400 ms shakes for 0.4 s; 50 ms is raised to 0.15 s and 5000 ms cut to 0.6 s. A
    // newer shake replaces one still running.
    S().shakeStart = Time::unscaledTime();
    S().shakeSeconds = seconds;
    onScreenShake.Invoke(seconds);
}

Vec2 Device::ScreenShakeOffset() {
    const State& s = S();
    if (s.shakeStart < 0) return {};
    const double t = Time::unscaledTime() - s.shakeStart;
    // A new engine restarts the clock; a shake from before it is over.
    if (t < 0 || t >= s.shakeSeconds) return {};
    // Linear decay: 0.2 s into a 0.4 s shake, fade is 0.5 and the horizontal offset stays within 5
    // pixels.
    const double fade = 1.0 - t / s.shakeSeconds;
    const double k = 2.0 * 3.14159265358979 * t;
    return {static_cast<float>(kShakePixels * fade * std::sin(k * 31.0)),
            static_cast<float>(kShakePixels * 0.6 * fade * std::sin(k * 23.0 + 1.3))};
}

int Device::systemMemorySizeMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, so 0 means unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(mb, 0x7FFFFFFF));
}

NetworkReachability Device::internetReachability() {
    State& s = S();
    if (s.forcedOffline) return NetworkReachability::NotReachable;
    const auto now = std::chrono::steady_clock::now();
    if (!s.hasCache || now - s.cachedAt >= kReachabilityCache) {
        s.cached = ClassifyInterfaces(ListNetworkInterfaces());
        s.cachedAt = now;
        s.hasCache = true;
    }
    return s.cached;
}

void Device::SetForcedOffline(bool offline) {
    S().forcedOffline = offline;
    // Makes the next unforced query read the interfaces afresh.
    S().hasCache = false;
}

bool Device::forcedOffline() {
    return S().forcedOffline;
}

}  // namespace peekaro
