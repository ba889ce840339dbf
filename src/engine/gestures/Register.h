#pragma once

namespace peekaro {

// Registers the camera gesture controllers, after the libraries it builds on. A second call does
// nothing.
void RegisterEngineGestures();

}  // namespace peekaro
