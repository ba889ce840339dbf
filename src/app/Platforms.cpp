#include "app/Platforms.h"

#include <thread>

#include "backends/sdl/SdlVideo.h"
#include "engine/core/Engine.h"

namespace peekaro {

bool HeadlessPlatform::Attach(Engine&, std::string&) {
    screen_.Attach();
    return true;
}

WindowPlatform::WindowPlatform(Vec2 size) : size_(size) {}
WindowPlatform::~WindowPlatform() = default;

bool WindowPlatform::Attach(Engine& engine, std::string& error) {
    engine_ = &engine;
    video_ =
        SdlVideo::CreateWindowed("Peekaro", static_cast<int>(size_.x), static_cast<int>(size_.y));
    if (!video_) {
        error = "cannot open a window (is there a display?); run with --headless";
        return false;
    }
    lastFrame_ = std::chrono::steady_clock::now();
    return true;
}

bool WindowPlatform::PumpEvents() {
    video_->PumpEvents();
    return !engine_->quitRequested();
}

float WindowPlatform::FrameStep() {
    using Seconds = std::chrono::duration<float>;
    auto now = std::chrono::steady_clock::now();
    float elapsed = Seconds(now - lastFrame_).count();
    if (elapsed < kMinFrameSeconds) {
        std::this_thread::sleep_for(Seconds(kMinFrameSeconds - elapsed));
        now = std::chrono::steady_clock::now();
        elapsed = Seconds(now - lastFrame_).count();
    }
    lastFrame_ = now;
    return std::min(elapsed, kMaxStep);
}

bool WindowPlatform::SaveScreenshot(const std::string& path, std::string& error) {
    return video_->SaveScreenshot(path, error);
}

std::unique_ptr<Platform> CreatePlatform(const Options& options) {
    if (options.headless)
        return std::make_unique<HeadlessPlatform>(options.screenSize, options.step);
    return std::make_unique<WindowPlatform>(options.screenSize);
}

}  // namespace peekaro
