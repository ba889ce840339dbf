#pragma once
// The backends the runner can drive, behind Platform.

#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "backends/headless/HeadlessScreen.h"

namespace peekaro {

class SdlVideo;

// No window and no events of its own (scripted input comes from the runner), a fixed step.
class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform(Vec2 size, float step) : screen_(size, step) {}

    const char* Name() const override { return "headless"; }
    bool Attach(Engine& engine, std::string& error) override;
    bool PumpEvents() override { return true; }
    float FrameStep() override { return screen_.step(); }
    void Present() override {}
    bool CanSaveScreenshots() const override { return HeadlessScreen::HasScreenshotWriter(); }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return screen_.SaveScreenshot(path, error);
    }

  private:
    HeadlessScreen screen_;
};

// A resizable SDL window; the engine's Render phase draws and presents into it. The frame step
// is the real time since the previous frame.
class WindowPlatform : public Platform {
  public:
    // Longest step passed to the engine, so a stall (a dragged window, a debugger) does not
    // become one huge jump of game time.
    static constexpr float kMaxStep = 0.1f;
    // Frames are paced to at most this rate when the renderer does not wait for vsync.
    static constexpr float kMinFrameSeconds = 1.0f / 120.0f;

    explicit WindowPlatform(Vec2 size);
    ~WindowPlatform() override;

    const char* Name() const override { return "window"; }
    bool Attach(Engine& engine, std::string& error) override;
    bool PumpEvents() override;
    float FrameStep() override;
    void Present() override {}
    bool CanSaveScreenshots() const override { return true; }
    bool SaveScreenshot(const std::string& path, std::string& error) override;

  private:
    Vec2 size_;
    Engine* engine_ = nullptr;
    std::unique_ptr<SdlVideo> video_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

// The headless platform for --headless, else the window.
std::unique_ptr<Platform> CreatePlatform(const Options& options);

}  // namespace peekaro
