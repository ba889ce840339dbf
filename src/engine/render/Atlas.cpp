/*
 * Packs images into shared page textures and returns for each the texture and its pixel rectangle.
 * Add tries the existing pages in order and opens a new one when none has room; ShelfPacker fills
 * a page in rows from the top. An image whose padded size exceeds a page gets a texture of its
 * own.
 */
#include "private/Atlas.h"

#include <algorithm>

namespace peekaro {

namespace {
constexpr int kPadding = 2;
}

std::optional<std::pair<int, int>> ShelfPacker::Place(int width, int height) {
    const int pw = width + 2 * pad_, ph = height + 2 * pad_;
    if (pw > w_ || ph > h_) return std::nullopt;
    // The row is full, so the next one starts below its tallest image.
    if (x_ + pw > w_) {
        y_ += rowH_;
        x_ = 0;
        rowH_ = 0;
    }
    if (y_ + ph > h_) return std::nullopt;
    std::pair<int, int> at{x_ + pad_, y_ + pad_};
    x_ += pw;
    rowH_ = std::max(rowH_, ph);
    return at;
}

Atlas::Entry Atlas::Add(const Image& image) {
    if (image.width() + 2 * kPadding > pageSize_ || image.height() + 2 * kPadding > pageSize_) {
        auto tex = Texture::Create(image, name_ + " (large)");
        return {tex,
                Rect{0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())}};
    }
    Page* page = nullptr;
    std::pair<int, int> at{0, 0};
    for (auto& p : pages_)
        if (auto spot = p.packer.Place(image.width(), image.height())) {
            page = &p;
            at = *spot;
            break;
        }
    if (!page) {
        pages_.push_back({Texture::Create(Image(pageSize_, pageSize_), name_),
                          ShelfPacker(pageSize_, pageSize_, kPadding)});
        page = &pages_.back();
        // A fresh page always has room, as the size was checked above with the same padding.
        at = page->packer.Place(image.width(), image.height())
                 .value_or(std::pair<int, int>{kPadding, kPadding});
    }
    Image& dst = page->texture->mutableImage();
    const int x = at.first, y = at.second, w = image.width(), h = image.height();
    dst.Blit(image, x, y);
    // Repeat the edges into the padding.
    for (int p = 1; p <= kPadding; ++p) {
        for (int i = 0; i < w; ++i) {
            dst.at(x + i, y - p) = image.at(i, 0);
            dst.at(x + i, y + h - 1 + p) = image.at(i, h - 1);
        }
        // Runs past both ends, with the source row clamped, so the corners of the padding are
        // filled too. This keeps filtering at the edges from picking up neighbouring images.
        for (int j = -kPadding; j < h + kPadding; ++j) {
            int sj = std::clamp(j, 0, h - 1);
            dst.at(x - p, y + j) = image.at(0, sj);
            dst.at(x + w - 1 + p, y + j) = image.at(w - 1, sj);
        }
    }
    page->texture->MarkChanged();
    return {page->texture, Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                static_cast<float>(h)}};
}

}  // namespace peekaro
