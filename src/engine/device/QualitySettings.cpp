/*
 * Keeps one process-wide quality level as an index into a fixed list of names. Setting it clamps
 * the index and notifies listeners only when the stored level changes.
 */
#include "engine/device/QualitySettings.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace peekaro {
namespace {

int gLevel = QualitySettings::kDefaultLevel;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> list{"Very Low", "Low",       "Medium",
                                               "High",     "Very High", "Ultra"};
    return list;
}

int QualitySettings::GetQualityLevel() {
    return gLevel;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    const int last = static_cast<int>(names().size()) - 1;
    // With six names, last is 5, so 9 becomes 5 and -2 becomes 0.
    const int level = std::clamp(index, 0, last);
    if (level != index) log::Warning("QualitySettings: level {} is outside 0..{}", index, last);
    if (level == gLevel) return;
    // Stored before the event fires, so a listener that reads GetQualityLevel sees the new level.
    gLevel = level;
    changed.Invoke(level);
}

}  // namespace peekaro
