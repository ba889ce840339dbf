/*
 * Connects the engine's device services to SDL: rumble, window and display reports, resolution
 * changes and the screen saver. Attach fills one shared state and registers callbacks with Device,
 * Screen and the current engine; Detach takes them back in an order that leaves no callback with a
 * closed haptic device. Between the two, control comes from outside: Screen calls ApplyResolution,
 * and the engine calls ApplySleepTimeout in its render phase.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

struct SdlDeviceState {
    SDL_Haptic* haptic = nullptr;
    SDL_Window* window = nullptr;
    Engine* engine = nullptr;
    ListenerId hook = 0;
    // Last value handed to SDL, so the per-frame check calls SDL only after a change.
    int appliedSleep = SleepTimeout::SystemSetting;
};

SdlDeviceState& S() {
    static SdlDeviceState state;
    return state;
}

// Tries the devices in index order and keeps the first one whose rumble initialises; each rejected
// one is closed before the next is opened.
void OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::Info("Vibration: no haptic support ({}); the screen shakes instead", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            S().haptic = h;
            log::Info("Vibration: rumble on \"{}\"", SDL_HapticName(i) ? SDL_HapticName(i) : "?");
            // The callback holds the raw handle, so it must be removed before the handle is
            // closed, as Detach does.
            Device::SetHapticBackend([h](int ms) {
                return SDL_HapticRumblePlay(h, 0.75f, static_cast<Uint32>(ms)) == 0;
            });
            return;
        }
        SDL_HapticClose(h);
    }
}

void ReportDisplay(SDL_Window* window) {
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0) return;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
    // A refresh rate of 0 means SDL does not know it, so 60 is reported. A dpi of 0 means the
    // query failed.
    Screen::ReportDisplay({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60}, ddpi);
}

void ReportWindow(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so desktop full screen counts too.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    Screen::ReportSize(w, h, full);
}

bool ApplyResolution(int width, int height, bool fullscreen) {
    SDL_Window* window = S().window;
    if (!window) return false;
    // Full screen keeps the desktop's mode (changing the monitor's mode is hostile on a
    // desktop); the window's drawable then has the display's size.
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warning("Screen.SetResolution: {}", SDL_GetError());
        return false;
    }
    // The size is set only after full screen has been left, and the requested size is ignored when
    // entering it.
    if (!fullscreen) SDL_SetWindowSize(window, width, height);
    ReportWindow(window);
    return true;
}

void ApplySleepTimeout() {
    const int wanted = Screen::sleepTimeout;
    if (wanted == S().appliedSleep) return;
    if (wanted == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    S().appliedSleep = wanted;
}

}  // namespace

void SdlDevice::Attach(SDL_Window* window) {
    // A second Attach starts from nothing, so hooks and handlers are never installed twice.
    Detach();
    SdlDeviceState& s = S();
    s.window = window;
    OpenHaptic();
    if (SDL_WasInit(SDL_INIT_VIDEO)) ReportDisplay(window);
    if (window) {
        ReportWindow(window);
        Screen::SetResolutionHandler(ApplyResolution);
    }
    if (Engine* engine = Engine::CurrentOrNull()) {
        s.engine = engine;
        s.hook = engine->AddFrameHook(FramePhase::Render, ApplySleepTimeout);
    }
    // Applies the setting at once; without an engine there is no hook and this is the only call.
    ApplySleepTimeout();
}

void SdlDevice::Detach() {
    SdlDeviceState& s = S();
    // The hook is removed only while the same engine is still current, since the stored pointer
    // may outlive its engine.
    if (s.engine && Engine::CurrentOrNull() == s.engine) s.engine->RemoveFrameHook(s.hook);
    s.engine = nullptr;
    s.hook = 0;
    if (s.haptic) {
        Device::SetHapticBackend(nullptr);
        SDL_HapticClose(s.haptic);
        s.haptic = nullptr;
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    if (s.window) Screen::SetResolutionHandler(nullptr);
    s.window = nullptr;
}

bool SdlDevice::hasHaptics() {
    return S().haptic != nullptr;
}

}  // namespace peekaro
