#pragma once
// The level's game events ("peekaro" start and complete), sent through the analytics object.

#include <string>

namespace peekaro::LevelAnalytics {

// Whether an analytics object is present to send events to.
bool Available();
// Sends the event when analytics is present; otherwise logs "Firebase Instance == null".
void Event(const std::string& name, const std::string& parameterName,
           const std::string& parameterValue);

}  // namespace peekaro::LevelAnalytics
