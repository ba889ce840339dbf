#pragma once
// The output: its size in pixels, the display's resolution, dpi, full screen, and the sleep
// timeout. The window backend reports sizes here and installs the handler that carries out
// SetResolution; without one (headless) a new resolution is simply taken as the new size.

#include <functional>

namespace peekaro {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width();
    static int height();
    static bool fullScreen();
    static float dpi();  // 0 when unknown
    // The display's resolution; the output size where the display is not known.
    static Resolution currentResolution();

    // Refuses (logs) sizes outside 1..16384.
    static bool SetResolution(int width, int height, bool fullscreen);

    // NeverSleep keeps the display awake while the game runs; SystemSetting leaves it to the
    // system. Applied by the window backend.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;

    // Backend use.
    using ResolutionHandler = std::function<bool(int width, int height, bool fullscreen)>;
    static void SetResolutionHandler(ResolutionHandler handler);
    static void ReportSize(int width, int height, bool fullscreen);
    static void ReportDisplay(Resolution display, float dpi);
    // Back to 540 x 960, windowed, no display (tests).
    static void Reset();
};

}  // namespace peekaro
