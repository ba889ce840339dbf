#pragma once
// Names of the 32 object layers and masks built from them.
//
//   Layers::SetName(8, "Detectable");
//   uint32_t mask = LayerMask::GetMask({"Default", "Detectable"});

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace peekaro {

class Layers {
  public:
    static constexpr int kCount = 32;

    // Names a layer (0..31); an empty name clears it. Out-of-range layers are refused (logged).
    static bool SetName(int layer, std::string name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    // 4 "Water", 5 "UI".
    static void ResetNames();
};

class LayerMask {
  public:
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr uint32_t kNothing = 0;

    // The mask of the named layers; unknown names add nothing (logged as a warning).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) {
        return layer >= 0 && layer < Layers::kCount ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace peekaro
