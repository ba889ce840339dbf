/*
 * Gives each texture an id from one atomic counter that starts at 1.
 */
#include "engine/render/Texture.h"

namespace peekaro {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, std::string debugName)
    : id_(nextTextureId++), image_(std::move(image)), debugName_(std::move(debugName)) {}

}  // namespace peekaro
