#pragma once
// What the runner needs from a backend: a window with its event pump and presentation, or the
// headless stand-in. The runner's loop, per frame:
//
//   platform.PumpEvents();            // OS events -> Input (false: the user closed the window)
//   engine.Step(platform.FrameStep());
//   platform.Present();
//
// and SaveScreenshot once after the last frame when --screenshot asks for it.

#include <string>

namespace peekaro {

class Engine;

class Platform {
  public:
    virtual ~Platform() = default;

    virtual const char* Name() const = 0;
    // Binds the platform to `engine` before the first frame (screen size, render device).
    virtual bool Attach(Engine& engine, std::string& error) = 0;
    // Hands this frame's events to Input; false when the platform wants the run to stop.
    virtual bool PumpEvents() = 0;
    // The unscaled step of the next frame in seconds.
    virtual float FrameStep() = 0;
    virtual void Present() = 0;
    // Whether SaveScreenshot can work at all (a renderer is linked and attached).
    virtual bool CanSaveScreenshots() const = 0;
    // Writes the current frame as a PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace peekaro
