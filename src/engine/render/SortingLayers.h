#pragma once
// Named sorting layers, drawn in the order of this list (first is at the back). The built-in
// list is "Background", "Default", "Props", "Items", "Foreground", "Effects", "Overlay";
// Register appends more. A layer's id is its position in the list.

#include <string>
#include <string_view>
#include <vector>

namespace peekaro {

class SortingLayers {
  public:
    // Id of `name`; an unknown name logs a warning and gives "Default".
    static int NameToId(std::string_view name);
    static bool Exists(std::string_view name);
    // Name of `id`; "Default" for an id out of range.
    static std::string IdToName(int id);
    static int Register(std::string_view name);  // returns the id; existing names keep theirs
    static std::vector<std::string> All();
    static constexpr int kDefault = 1;
};

}  // namespace peekaro
