#pragma once
// The drawing target a backend provides: an SDL_Renderer on a window, or a software renderer on
// a surface for headless screenshots. Coordinates here are output pixels with the origin at the
// TOP left (the backend's own convention); RenderQueue converts from the engine's bottom-left
// screen pixels before calling it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace peekaro {

struct DeviceVertex {
    float x = 0, y = 0;  // output pixels, origin top left
    Rgba8 color{255, 255, 255, 255};
    float u = 0, v = 0;  // 0..1 over the texture
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // origin top left
    bool operator==(const PixelRect&) const = default;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Limits later drawing to `clip` (none: the whole output).
    virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
    // Fills `rect` with `color` (camera backgrounds).
    virtual void FillRect(const PixelRect& rect, Color color) = 0;
    // One draw call: triangles, three indices each, textured (or plain colour when null),
    // blended with straight alpha.
    virtual void DrawGeometry(const std::shared_ptr<Texture>& texture,
                              std::span<const DeviceVertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void EndFrame() = 0;  // presents on a window; nothing to do on a surface

    // Geometry calls since the last BeginFrame.
    int geometryCalls() const { return geometryCalls_; }

  protected:
    int geometryCalls_ = 0;
};

}  // namespace peekaro
