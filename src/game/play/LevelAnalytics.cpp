#include "game/play/LevelAnalytics.h"

#include "engine/log/Log.h"

namespace peekaro::LevelAnalytics {

bool Available() {
    return false;
}

void Event(const std::string& name, const std::string& parameterName,
           const std::string& parameterValue) {
    if (!Available()) {
        log::Warning("Firebase Instance == null");
        return;
    }
    log::Info("analytics event {} {}={}", name, parameterName, parameterValue);
}

}  // namespace peekaro::LevelAnalytics
