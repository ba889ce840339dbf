/*
 * Holds the process's one rasterizer in a function-local static, usable even during static
 * initialisation.
 */
#include "engine/render/Rasterizer.h"

namespace peekaro {

namespace {
std::unique_ptr<Rasterizer>& Slot() {
    static std::unique_ptr<Rasterizer> slot;
    return slot;
}
}  // namespace

void Rasterizer::Install(std::unique_ptr<Rasterizer> rasterizer) {
    // Destroys any previous one, so earlier Installed pointers dangle.
    Slot() = std::move(rasterizer);
}
Rasterizer* Rasterizer::Installed() {
    return Slot().get();
}

}  // namespace peekaro
