#pragma once

namespace peekaro {

// The one list of every library's Register function, and the app's own scenes ("Empty",
// "Showcase"): what the game registers before its first scene. A second call does nothing.
void RegisterAll();

}  // namespace peekaro
