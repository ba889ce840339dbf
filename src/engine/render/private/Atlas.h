#pragma once
// Packs pictures into shared textures (shelves of rows), so that sprites drawn together share
// one texture and batch into one draw call. Internal to the render module.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace peekaro {

class ShelfPacker {
  public:
    ShelfPacker(int width, int height, int padding) : w_(width), h_(height), pad_(padding) {}
    // Top-left corner of a free area of the given size; empty when full.
    std::optional<std::pair<int, int>> Place(int width, int height);

  private:
    int w_, h_, pad_;
    int x_ = 0, y_ = 0, rowH_ = 0;
};

class Atlas {
  public:
    explicit Atlas(std::string name, int pageSize = 2048)
        : name_(std::move(name)), pageSize_(pageSize) {}

    struct Entry {
        std::shared_ptr<Texture> texture;
        Rect rect;  // pixels, top-left origin
    };
    // Copies `image` into a page (a new page when the current ones are full), with its edge
    // pixels repeated into the padding so filtered sampling does not bleed. Images larger than
    // a page get a texture of their own.
    Entry Add(const Image& image);
    size_t pageCount() const { return pages_.size(); }

  private:
    struct Page {
        std::shared_ptr<Texture> texture;
        ShelfPacker packer;
    };
    std::string name_;
    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace peekaro
