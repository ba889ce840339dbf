#pragma once
// The SDL side of the device services: rumble on the first haptic device that has it, the
// window's resolution changes, the display's resolution and dpi, and the sleep timeout.
//
// App use, after the window exists (a null window is fine: haptics and display only):
//   SdlDevice::Attach(window);
//   ... the frame loop ...
//   SdlDevice::Detach();

struct SDL_Window;

namespace peekaro {

class SdlDevice {
  public:
    // Installs Device's haptic backend and Screen's resolution handler, reports the display,
    // and applies Screen::sleepTimeout once per frame on the current engine.
    static void Attach(SDL_Window* window);
    static void Detach();
    static bool hasHaptics();
};

}  // namespace peekaro
