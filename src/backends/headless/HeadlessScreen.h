#pragma once
// The null window of headless runs: a fixed output size, a fixed frame step, no events of its
// own, and screenshots drawn on demand by SDL's software renderer (no window, no GPU).

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace peekaro {

class HeadlessScreen {
  public:
    // Renders the current frame of the current engine at `size` pixels and writes a PNG.
    using ScreenshotWriter =
        std::function<bool(const std::string& path, Vec2 size, std::string& error)>;

    HeadlessScreen(Vec2 size, float step) : size_(size), step_(step) {}

    // Gives the current engine's render system and input the output size.
    void Attach();
    Vec2 size() const { return size_; }
    float step() const { return step_; }

    // SdlRenderScreenshot unless replaced (tests); null leaves no way to take one.
    static void SetScreenshotWriter(ScreenshotWriter writer);
    static ScreenshotWriter GetScreenshotWriter();
    static bool HasScreenshotWriter();
    bool SaveScreenshot(const std::string& path, std::string& error) const;

  private:
    Vec2 size_;
    float step_;
};

}  // namespace peekaro
