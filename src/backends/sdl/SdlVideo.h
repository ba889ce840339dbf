#pragma once
// The SDL video backend: a portrait window with a GPU renderer (software where there is no
// GPU driver), or a headless software renderer on an SDL_Surface for screenshots. Either one
// becomes the RenderSystem's device.
//
// App use:
//   auto video = SdlVideo::CreateWindowed("Peekaro", 540, 960);       // or
//   auto video = SdlVideo::CreateHeadless(1080, 1920);                // --headless
//   while (!engine.quitRequested()) {
//       video->PumpEvents();        // quit / resize / F11; pointer and keys go to Input
//       engine.Step(dt);            // the Render phase draws and presents
//   }
//   video->SaveScreenshot("out.png", error);  // renders a fresh frame and writes a PNG
//
// A headless video draws only when asked (RenderFrame / SaveScreenshot), so logic-only runs
// pay nothing for drawing. SdlRenderScreenshot fits HeadlessScreen::ScreenshotWriter.
//
// Pointer, touch and key events go to SdlInputTranslate(const SDL_Event&) from
// backends/sdl/SdlInput.h when that file exists, else to the handler of SetEventHandler.
// Screen coordinates are renderer output pixels (with high-DPI, more than window points);
// WindowToScreen converts an SDL mouse position.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace peekaro {

class SdlRenderDevice;

// Renders the current engine's frame at `size` pixels with the software renderer, without a
// window, and writes a PNG. Leaves the engine's own device (if any) in place afterwards.
bool SdlRenderScreenshot(const std::string& path, Vec2 size, std::string& error);

class SdlVideo {
  public:
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Null, with a logged error, when SDL cannot open a window.
    static std::unique_ptr<SdlVideo> CreateWindowed(const std::string& title, int width = 540,
                                                    int height = 960);
    static std::unique_ptr<SdlVideo> CreateHeadless(int width = 1080, int height = 1920);

    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    int width() const;
    int height() const;
    RenderDevice& device();
    const char* rendererName() const;

    // Handles the window's events (close: Engine::Quit; resize; F11: full screen) and passes
    // pointer, touch and key events to SdlInputTranslate, or to the handler set below.
    void PumpEvents();
    // Events PumpEvents does not handle itself go here instead of SdlInputTranslate.
    void SetEventHandler(std::function<void(const SDL_Event&)> handler);
    void ToggleFullscreen();

    // Draws one frame now through the RenderSystem of the current engine.
    void RenderFrame();
    // Renders a frame and writes it as PNG; false with `error` when it cannot be written.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // The video made last and still alive (event translation uses it for coordinates).
    static SdlVideo* Current();
    // SDL window coordinates (points, origin top left) to screen pixels (origin bottom left).
    Vec2 WindowToScreen(Vec2 windowPoint) const;

  private:
    SdlVideo() = default;
    void Attach();
    void Detach();
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::function<void(const SDL_Event&)> eventHandler_;
    bool fullscreen_ = false;
    bool ownsVideoSubsystem_ = false;
};

}  // namespace peekaro
