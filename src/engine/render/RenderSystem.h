#pragma once
// The render system: at FramePhase::Render it draws every enabled camera's view (world sprites
// with their masks, particles), then the overlay layers (the interface canvas, ad creatives)
// in the order of their `order`, then presents.
//
// Without a device (headless logic runs, tests) nothing is drawn. Backends set the device and
// the screen size; RenderFrame draws one frame on demand (screenshots).
//
//   auto id = RenderSystem::Get().AddOverlay(100, [](RenderQueue& q) { ... submit ... });
//   RenderSystem::Get().RemoveOverlay(id);

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderQueue.h"

namespace peekaro {

class Camera;

struct FrameStats {
    int cameras = 0;
    int spritesDrawn = 0;
    int spritesCulled = 0;
    int particlesDrawn = 0;
    int geometryCalls = 0;  // device calls of the frame, overlays included
};

// Draws into the world pass of one camera (particle systems, custom world drawing).
class WorldDrawer {
  public:
    virtual ~WorldDrawer() = default;
    // Submit with world-to-screen conversion through `camera`. Return the number drawn.
    virtual int DrawWorld(const Camera& camera, RenderQueue& queue) = 0;
    virtual uint32_t drawerLayerBit() const { return 1u; }
};

class RenderSystem : public EngineSystem {
  public:
    using OverlayFn = std::function<void(RenderQueue&)>;

    RenderSystem();
    ~RenderSystem() override;
    // The system of the current engine (created and hooked on first use).
    static RenderSystem& Get();
    static RenderSystem* GetIfExists();

    // The device to draw with; null stops drawing. Not owned.
    void SetDevice(RenderDevice* device);
    RenderDevice* device() const { return device_; }
    // Output size in pixels (cameras and the interface layout read it). Defaults to 540 x 960.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels);
    // Whether the Render phase draws every frame when there is a device (default true). A
    // headless run that only wants a screenshot turns this off and calls RenderFrame.
    void SetDrawEveryFrame(bool value) { drawEveryFrame_ = value; }
    bool drawEveryFrame() const { return drawEveryFrame_; }

    // Batching of draw calls, on by default; off draws each item with its own call.
    void SetBatching(bool value) { queue_.SetBatching(value); }

    ListenerId AddOverlay(int order, OverlayFn fn);
    void RemoveOverlay(ListenerId id);

    // Draws everything now with the device (no-op without one) and presents.
    void RenderFrame();
    // Draws one camera's world into `queue` without flushing (tests, previews).
    int BuildCameraPass(const Camera& camera, RenderQueue& queue);
    const FrameStats& lastFrame() const { return stats_; }

    // Components that draw in the world register here while enabled.
    static void RegisterWorldDrawer(WorldDrawer* drawer);
    static void UnregisterWorldDrawer(WorldDrawer* drawer);

  private:
    struct Overlay {
        ListenerId id;
        int order;
        OverlayFn fn;
    };
    RenderDevice* device_ = nullptr;
    Vec2 screenSize_{540, 960};
    bool drawEveryFrame_ = true;
    std::vector<Overlay> overlays_;
    ListenerId nextOverlay_ = 0;
    ListenerId hook_ = 0;
    FrameStats stats_;
    RenderQueue queue_;
    int64_t renderedFrames_ = 0;
};

}  // namespace peekaro
