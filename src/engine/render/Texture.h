#pragma once
// A texture: an Image that render devices upload on first use and again after each change.
// Textures are shared (std::shared_ptr); a device drops its copy once the last owner is gone.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace peekaro {

class Texture {
  public:
    explicit Texture(Image image, std::string debugName = {});
    static std::shared_ptr<Texture> Create(Image image, std::string debugName = {}) {
        return std::make_shared<Texture>(std::move(image), std::move(debugName));
    }

    uint64_t id() const { return id_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const std::string& debugName() const { return debugName_; }

    const Image& image() const { return image_; }
    // Write access; the caller edits and then calls MarkChanged so devices upload again.
    Image& mutableImage() { return image_; }
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

  private:
    uint64_t id_;
    uint64_t version_ = 1;
    Image image_;
    std::string debugName_;
};

}  // namespace peekaro
