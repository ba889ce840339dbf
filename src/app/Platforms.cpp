/*
 * Connects the runner to an SDL window or a headless screen, chosen once from the options. For the
 * window, Attach must succeed before events are pumped or a screenshot is saved, because both go
 * through the video object it creates. Its FrameStep also sets the pace: it sleeps when a frame
 * was too short, then reports the time that passed.
 */
#include "app/Platforms.h"

#include <thread>

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlVideo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"

namespace peekaro {

bool HeadlessPlatform::Attach(Engine&, std::string&) {
    screen_.Attach();
    // Nothing outside the process is started from a headless run; requests are kept instead.
    Device::SetUrlOpenMode(UrlOpenMode::Record);
    Screen::ReportSize(static_cast<int>(screen_.size().x), static_cast<int>(screen_.size().y),
                       false);
    return true;
}

WindowPlatform::WindowPlatform(Vec2 size) : size_(size) {}
WindowPlatform::~WindowPlatform() {
    // Runs before video_ is destroyed, so the device layer lets go of the window while it still
    // exists.
    if (video_) SdlDevice::Detach();
}

bool WindowPlatform::Attach(Engine& engine, std::string& error) {
    engine_ = &engine;
    video_ =
        SdlVideo::CreateWindowed("Peekaro", static_cast<int>(size_.x), static_cast<int>(size_.y));
    if (!video_) {
        error = "cannot open a window (is there a display?); run with --headless";
        return false;
    }
    SdlDevice::Attach(video_->window());
    std::string audioError;
    if (auto audio = SdlAudioDevice::Open(audioError))
        AudioSystem::Get().SetDevice(std::move(audio));
    else
        log::Warning("No sound: {}", audioError);
    // Taken after the window and sound are open, so the first step does not include their start-up
    // time.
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
    // The longer of the two limits wins: a target of 30 gives 33.3 ms, while 240 would give 4.2 ms
    // and is held at 8.3 ms.
    float minFrame = Application::targetFrameRate > 0
                         ? std::max(kMinFrameSeconds, 1.0f / Application::targetFrameRate)
                         : kMinFrameSeconds;
    if (elapsed < minFrame) {
        std::this_thread::sleep_for(Seconds(minFrame - elapsed));
        now = std::chrono::steady_clock::now();
        elapsed = Seconds(now - lastFrame_).count();
    }
    lastFrame_ = now;
    // A stall of 2 s is reported as 0.1 s; the other 1.9 s are dropped, as lastFrame_ has already
    // moved on.
    return std::min(elapsed, kMaxStep);
}

bool WindowPlatform::SaveScreenshot(const std::string& path, std::string& error) {
    return video_->SaveScreenshot(path, error);
}

std::unique_ptr<Platform> CreatePlatform(const Options& options) {
    Device::SetForcedOffline(options.offline);
    if (options.headless)
        return std::make_unique<HeadlessPlatform>(options.screenSize, options.step);
    return std::make_unique<WindowPlatform>(options.screenSize);
}

}  // namespace peekaro
