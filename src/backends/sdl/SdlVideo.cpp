/*
 * Opens an SDL renderer on a window or on a memory surface, wraps it in a device and hands that
 * device to the engine's RenderSystem. Both factories fill a private object step by step and
 * attach it last, so a failure on the way leaves the engine untouched and the destructor releases
 * what was made. From then on, window events are pumped into the engine and input. Screenshots use
 * the normal drawing path, with a capture requested beforehand.
 */
#include "backends/sdl/SdlVideo.h"

#include <SDL.h>

#include "backends/sdl/SdlRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"

#if __has_include("backends/sdl/SdlInput.h")
#include "backends/sdl/SdlInput.h"
#define PEEKARO_HAS_SDL_INPUT 1
#endif

namespace peekaro {

namespace {
SdlVideo*& CurrentVideo() {
    static SdlVideo* current = nullptr;
    return current;
}
}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::CreateWindowed(const std::string& title, int width,
                                                   int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlVideo> v(new SdlVideo());
    // Set before the window is opened, so that each early return below runs a destructor that
    // gives the subsystems back. SDL counts these starts, so one SDL_QuitSubSystem must match the
    // call above.
    v->ownsVideoSubsystem_ = true;
    v->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!v->window_) {
        log::Error("The window could not be opened: {}", SDL_GetError());
        return nullptr;
    }
    v->renderer_ =
        SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!v->renderer_) {
        log::Info("No GPU renderer ({}); drawing in software", SDL_GetError());
        v->renderer_ = SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!v->renderer_) {
        log::Error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    v->device_ = std::make_unique<SdlRenderDevice>(v->renderer_, true);
    log::Info("Window {} x {} drawing with the {} renderer", v->width(), v->height(),
              v->rendererName());
    v->Attach();
    return v;
}

// Draws into surface_ instead of a window, so no video subsystem is started here and
// ownsVideoSubsystem_ stays false. Sizes below 1 become 1: a request for 0 x 1920 makes a 1 x 1920
// surface.
std::unique_ptr<SdlVideo> SdlVideo::CreateHeadless(int width, int height) {
    std::unique_ptr<SdlVideo> v(new SdlVideo());
    v->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!v->surface_) {
        log::Error("The headless surface could not be made: {}", SDL_GetError());
        return nullptr;
    }
    v->renderer_ = SDL_CreateSoftwareRenderer(v->surface_);
    if (!v->renderer_) {
        log::Error("The software renderer could not start: {}", SDL_GetError());
        return nullptr;
    }
    v->device_ = std::make_unique<SdlRenderDevice>(v->renderer_, false);
    v->Attach();
    return v;
}

SdlVideo::~SdlVideo() {
    // The order matters: Detach compares device pointers, so device_ must still exist; the device
    // uses renderer_ and goes before it; the renderer draws into the surface or window, so those
    // follow. The null checks let a half-built object be destroyed too.
    Detach();
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Becomes the current video even when no engine exists, but then installs no device and sets no
// size. Call it only once device_ is set.
void SdlVideo::Attach() {
    CurrentVideo() = this;
    if (!Engine::CurrentOrNull()) return;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetDevice(device_.get());
    // A headless run draws only for screenshots.
    rs.SetDrawEveryFrame(!headless());
    UpdateSize();
}

// Removes only what still points at this object, so destroying an older video leaves a newer one's
// slot and device alone.
void SdlVideo::Detach() {
    if (CurrentVideo() == this) CurrentVideo() = nullptr;
    if (RenderSystem* rs = RenderSystem::GetIfExists();
        rs && device_ && rs->device() == device_.get())
        rs->SetDevice(nullptr);
}

SdlVideo* SdlVideo::Current() {
    return CurrentVideo();
}

int SdlVideo::width() const {
    return device_ ? device_->outputWidth() : 0;
}
int SdlVideo::height() const {
    return device_ ? device_->outputHeight() : 0;
}
RenderDevice& SdlVideo::device() {
    return *device_;
}

const char* SdlVideo::rendererName() const {
    static thread_local SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "none";
}

void SdlVideo::UpdateSize() {
    Vec2 size{static_cast<float>(width()), static_cast<float>(height())};
    if (!Engine::CurrentOrNull() || size.x <= 0 || size.y <= 0) return;
    RenderSystem::Get().SetScreenSize(size);
    Input::SetScreenSize(size);
}

// Scales points to output pixels, then flips y. With a 540 x 960 window and 1080 x 1920 output
// both scales are 2, so (100, 200) becomes (200, 1920 - 400) = (200, 1520). Without a window only
// the flip remains.
Vec2 SdlVideo::WindowToScreen(Vec2 p) const {
    if (!window_) return {p.x, static_cast<float>(height()) - p.y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(width()) / ww : 1,
                sy = wh > 0 ? static_cast<float>(height()) / wh : 1;
    return {p.x * sx, static_cast<float>(height()) - p.y * sy};
}

void SdlVideo::SetEventHandler(std::function<void(const SDL_Event&)> handler) {
    eventHandler_ = std::move(handler);
}

void SdlVideo::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warning("Full screen could not be switched: {}", SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
    UpdateSize();
}

// Drains the whole queue. Cases that end in continue are used up here, while those that end in
// break go on to the handler or SdlInputTranslate, so F11 switches the screen and is forwarded as
// well. Without an engine, quit, focus and pause events are swallowed without effect.
void SdlVideo::PumpEvents() {
    if (!window_) return;
    Engine* engine = Engine::CurrentOrNull();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (engine) engine->Quit();
                continue;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (engine) engine->SetApplicationFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (engine) engine->SetApplicationFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (engine) engine->SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (engine) engine->SetApplicationPaused(false);
                        break;
                    default:
                        break;
                }
                continue;
            case SDL_KEYDOWN:
                // A held key sends repeated key-down events; without the repeat check the mode
                // would flip back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        if (eventHandler_) {
            eventHandler_(e);
        } else {
#ifdef PEEKARO_HAS_SDL_INPUT
            SdlInputTranslate(e);
#endif
        }
    }
}

void SdlVideo::RenderFrame() {
    if (!Engine::CurrentOrNull()) return;
    RenderSystem& rs = RenderSystem::Get();
    // Borrows the RenderSystem for one frame: if it had another device, or none, that state is put
    // back afterwards.
    RenderDevice* previous = rs.device();
    rs.SetDevice(device_.get());
    rs.RenderFrame();
    if (previous != device_.get()) rs.SetDevice(previous);
}

bool SdlVideo::SaveScreenshot(const std::string& path, std::string& error) {
    if (!Engine::CurrentOrNull()) {
        error = "no engine is running";
        return false;
    }
    // Must precede RenderFrame, because the capture is taken in the device's EndFrame. TakeCapture
    // then empties the slot, so the next call cannot return this frame again.
    device_->RequestCapture();
    RenderFrame();
    std::optional<Image> frame = device_->TakeCapture();
    if (!frame) {
        error = fmt::format("the frame could not be read back: {}", SDL_GetError());
        return false;
    }
    Rasterizer* r = Rasterizer::Installed();
    if (!r) {
        error = "no PNG writer is installed";
        return false;
    }
    return r->SavePng(*frame, path, error);
}

bool SdlRenderScreenshot(const std::string& path, Vec2 size, std::string& error) {
    RenderSystem* rs = RenderSystem::GetIfExists();
    // Attach in the headless video overwrites these three settings, so they are read first. If
    // CreateHeadless fails it has not attached yet, which is why the early return below restores
    // nothing.
    RenderDevice* previous = rs ? rs->device() : nullptr;
    const Vec2 previousSize = rs ? rs->screenSize() : Vec2{};
    const bool previousEvery = rs ? rs->drawEveryFrame() : true;
    bool ok = false;
    {
        auto video = SdlVideo::CreateHeadless(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!video) {
            error = fmt::format("the software renderer could not start: {}", SDL_GetError());
            return false;
        }
        ok = video->SaveScreenshot(path, error);
    }
    if (rs) {
        rs->SetDevice(previous);
        rs->SetScreenSize(previousSize);
        rs->SetDrawEveryFrame(previousEvery);
    }
    return ok;
}

}  // namespace peekaro
