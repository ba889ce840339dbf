#pragma once
// The level's game events ("peekaro" start and complete). The analytics object is not part of
// the game's scenes yet, so every event is dropped with the warning its callers log.

#include <string>

namespace peekaro::LevelAnalytics {

// Whether an analytics object is present to send events to.
bool Available();
// Sends the event when analytics is present; otherwise logs "Firebase Instance == null".
void Event(const std::string& name, const std::string& parameterName,
           const std::string& parameterValue);

}  // namespace peekaro::LevelAnalytics
