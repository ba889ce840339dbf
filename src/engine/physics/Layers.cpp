/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. SetName
 * and ResetNames write the table, and GetMask looks up each name through NameToLayer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/log/Log.h"

namespace peekaro {
namespace {

std::array<std::string, Layers::kCount> MakeBuiltInNames() {
    // Slots not assigned below stay empty, which means unnamed.
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = MakeBuiltInNames();
    return names;
}

}  // namespace

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        log::Warning("Layers::SetName: layer {} is outside 0..31; \"{}\" not set", layer, name);
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    // Names may repeat; the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

void Layers::ResetNames() {
    Names() = MakeBuiltInNames();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            log::Warning("LayerMask::GetMask: no layer is named \"{}\"", name);
            continue;
        }
        // "Default" and "Water" are layers 0 and 4, so the mask is 1 | 16 = 17. Repeated names
        // change nothing.
        mask |= Of(layer);
    }
    return mask;
}

}  // namespace peekaro
