/*
 * Keeps the process-wide list of sorting layers, in which a layer's position serves as its id.
 * Lookups scan the list from the front, and Register only appends, so an id once given out stays
 * correct.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace peekaro {

namespace {
std::vector<std::string>& Layers() {
    // "Default" must stay at index 1, because kDefault is 1 and NameToId returns that for unknown
    // names.
    static std::vector<std::string> layers = {"Background", "Default", "Props",  "Items",
                                              "Foreground", "Effects", "Overlay"};
    return layers;
}
}  // namespace

bool SortingLayers::Exists(std::string_view name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayers::NameToId(std::string_view name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) {
        log::Warning("Sorting layer '{}' does not exist; using Default", name);
        return kDefault;
    }
    return static_cast<int>(it - l.begin());
}

std::string SortingLayers::IdToName(int id) {
    auto& l = Layers();
    if (id < 0 || id >= static_cast<int>(l.size())) return "Default";
    return l[id];
}

int SortingLayers::Register(std::string_view name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return static_cast<int>(it - l.begin());
    // With the seven built-in layers, the first new name gets id 7 and is drawn in front of them.
    l.emplace_back(name);
    return static_cast<int>(l.size()) - 1;
}

std::vector<std::string> SortingLayers::All() {
    return Layers();
}

}  // namespace peekaro
