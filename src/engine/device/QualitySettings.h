#pragma once
// Named quality levels, lowest first; the renderer may read the level to spend less.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace peekaro {

class QualitySettings {
  public:
    static const std::vector<std::string>& names();  // "Very Low" ... "Ultra"
    static int GetQualityLevel();
    // Out-of-range levels are clamped (logged).
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static inline Event<int> changed;        // the new level
    static constexpr int kDefaultLevel = 3;  // "High"
};

}  // namespace peekaro
