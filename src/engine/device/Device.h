#pragma once
// Device services: vibration, opening a web address, memory size and network reachability.
//
// Vibrate uses a haptic device when the backend installed one; otherwise the screen shakes:
// onScreenShake is raised and ScreenShakeOffset() gives the offset to draw with meanwhile.
//
// OpenURL accepts http and https addresses only, checked character by character, and starts
// `xdg-open <url>` directly (posix_spawnp, the address as one argument, no shell). With the
// Record mode (headless runs, tests) nothing is started and the request is kept instead.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/device/NetworkReachability.h"

namespace peekaro {

enum class UrlOpenMode { Spawn, Record };

class Device {
  public:
    // ---- vibration ----
    static constexpr int kDefaultVibrationMs = 400;
    static void Vibrate(int milliseconds = kDefaultVibrationMs);
    // The backend's haptic rumble; returns false when it could not play. Null removes it.
    using HapticFn = std::function<bool(int milliseconds)>;
    static void SetHapticBackend(HapticFn fn);
    static bool hasHaptics();
    // Raised with the shake's length in seconds when a vibration becomes a screen shake.
    static inline Event<float> onScreenShake;
    // The current shake offset in screen pixels (zero when not shaking); decays to nothing.
    static Vec2 ScreenShakeOffset();
    static constexpr float kShakePixels = 10.0f;

    // ---- addresses ----
    static bool OpenURL(std::string_view url);
    // Why `url` is refused, or empty when it may be opened.
    static std::string CheckUrl(std::string_view url);
    static void SetUrlOpenMode(UrlOpenMode mode);
    static UrlOpenMode urlOpenMode();
    struct OpenRequest {
        std::string url;
        std::vector<std::string> argv;  // what would be started
    };
    static const std::vector<OpenRequest>& recordedOpens();
    static void ClearRecordedOpens();

    // ---- system ----
    static int systemMemorySizeMB();
    static NetworkReachability internetReachability();
    // --offline: reachability reads NotReachable whatever the interfaces say.
    static void SetForcedOffline(bool offline);
    static bool forcedOffline();
};

}  // namespace peekaro
