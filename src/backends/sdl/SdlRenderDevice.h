#pragma once
// RenderDevice on an SDL_Renderer: textures uploaded on first use and after each change, one
// SDL_RenderGeometry call per DrawGeometry, optional capture of a frame before it is presented.

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace peekaro {

class SdlRenderDevice : public RenderDevice {
  public:
    // Does not own the renderer; destroy the device first.
    explicit SdlRenderDevice(SDL_Renderer* renderer, bool present = true);
    ~SdlRenderDevice() override;

    int outputWidth() const override;
    int outputHeight() const override;
    void BeginFrame(Color clear) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void FillRect(const PixelRect& rect, Color color) override;
    void DrawGeometry(const std::shared_ptr<Texture>& texture,
                      std::span<const DeviceVertex> vertices,
                      std::span<const int> indices) override;
    void EndFrame() override;

    // The next EndFrame reads the frame back before presenting it.
    void RequestCapture() { captureRequested_ = true; }
    std::optional<Image> TakeCapture() { return std::exchange(capture_, std::nullopt); }
    // Reads what has been drawn so far (headless surfaces).
    std::optional<Image> ReadPixels();

    size_t cachedTextures() const { return textures_.size(); }

  private:
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    bool CopyQuad(SDL_Texture* t, const std::shared_ptr<Texture>& texture,
                  const DeviceVertex* quad);
    bool IsOpaque(const Texture& texture) const;
    void DropDeadTextures();

    struct Cached {
        SDL_Texture* texture;
        uint64_t version;
        std::weak_ptr<Texture> source;
        bool opaque;  // every pixel fully opaque: copies of it need no blending
    };
    SDL_Renderer* renderer_;
    bool present_;
    uint32_t textureFormat_;
    bool linearFilter_;
    bool software_ = false;
    std::unordered_map<uint64_t, Cached> textures_;
    std::vector<uint8_t> convertBuffer_;
    bool captureRequested_ = false;
    std::optional<Image> capture_;
};

}  // namespace peekaro
