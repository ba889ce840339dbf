#pragma once
// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace peekaro {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static constexpr Rgba8 From(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
};

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {}) : width_(width), height_(height) {
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba8* data() { return pixels_.data(); }
    const Rgba8* data() const { return pixels_.data(); }

    // Copies `src` with its top-left corner at (x, y); parts outside are dropped.
    void Blit(const Image& src, int x, int y);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace peekaro
