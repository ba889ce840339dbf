#pragma once

namespace peekaro {

// The tutorial's components and enumerations, after the libraries it builds on. A second call
// does nothing.
void RegisterGameTutorial();

}  // namespace peekaro
