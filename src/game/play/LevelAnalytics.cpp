/*
 * Forwards named events, each with one text parameter, to Firebase, and drops them with a logged
 * warning when no analytics instance exists, so callers need no check.
 */
#include "game/play/LevelAnalytics.h"

#include "engine/log/Log.h"
#include "game/analytics/FirebaseAnalytics.h"

namespace peekaro::LevelAnalytics {

bool Available() {
    return static_cast<bool>(FirebaseAnalytics::Instance);
}

void Event(const std::string& name, const std::string& parameterName,
           const std::string& parameterValue) {
    if (!Available()) {
        log::Warning("Firebase Instance == null");
        return;
    }
    FirebaseAnalytics::Event(name, parameterName, parameterValue);
}

}  // namespace peekaro::LevelAnalytics
