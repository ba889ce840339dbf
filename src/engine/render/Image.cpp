/*
 * Plain row-by-row pixel copy: the target's pixels, alpha included, are replaced and not blended.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace peekaro {

void Image::Blit(const Image& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    // Nothing overlaps, or a picture is empty.
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(&at(x0, row), &src.at(x0 - x, row - y), sizeof(Rgba8) * (x1 - x0));
}

}  // namespace peekaro
