#pragma once
// Application-wide settings read by the frame loop.

#include <string_view>

#include "engine/device/Device.h"

namespace peekaro {

class Application {
  public:
    // Frames per second the window loop aims for; -1 or 0 is the platform's default (vsync).
    static inline int targetFrameRate = -1;

    // The same as Device::OpenURL.
    static bool OpenURL(std::string_view url) { return Device::OpenURL(url); }
};

}  // namespace peekaro
