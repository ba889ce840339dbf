/*
 * Holds the output size, full-screen flag, display data and resize handler in one shared state.
 * SetResolution checks the size, then hands it to the handler or, with none installed, stores it
 * itself. With a handler it leaves the stored size alone and ReportSize brings the real one, so
 * width() may still give the old size after a successful request.
 */
#include "engine/device/Screen.h"

#include "engine/log/Log.h"

namespace peekaro {
namespace {

constexpr int kMaxSide = 16384;

struct ScreenState {
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    Resolution display{};  // 0 x 0 until a backend reports it
    float dpi = 0;
    Screen::ResolutionHandler handler;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
float Screen::dpi() {
    return S().dpi;
}

Resolution Screen::currentResolution() {
    const ScreenState& s = S();
    // A display with either side at zero counts as unknown; the output size then stands in, with
    // an assumed rate of 60.
    if (s.display.width > 0 && s.display.height > 0) return s.display;
    return {s.width, s.height, 60};
}

bool Screen::SetResolution(int w, int h, bool fullscreen) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        log::Warning("Screen.SetResolution refused {} x {}", w, h);
        return false;
    }
    ScreenState& s = S();
    if (s.handler) {
        if (!s.handler(w, h, fullscreen)) {
            log::Warning("Screen.SetResolution {} x {} could not be applied", w, h);
            return false;
        }
        return true;
    }
    s.width = w;
    s.height = h;
    s.fullScreen = fullscreen;
    return true;
}

void Screen::SetResolutionHandler(ResolutionHandler handler) {
    S().handler = std::move(handler);
}

void Screen::ReportSize(int w, int h, bool fullscreen) {
    ScreenState& s = S();
    // A zero or negative side keeps its previous value, while the full-screen flag is taken
    // regardless.
    if (w > 0) s.width = w;
    if (h > 0) s.height = h;
    s.fullScreen = fullscreen;
}

void Screen::ReportDisplay(Resolution display, float dpi) {
    S().display = display;
    S().dpi = dpi;
}

void Screen::Reset() {
    ScreenState& s = S();
    // A fresh state also drops the installed handler; sleepTimeout lives outside it and needs its
    // own reset.
    s = ScreenState{};
    sleepTimeout = SleepTimeout::SystemSetting;
}

}  // namespace peekaro
