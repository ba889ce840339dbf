#pragma once

namespace peekaro {

// Registers the prop layout components of level scenes, after the libraries it builds on. A second
// call does nothing.
void RegisterGameLeveldata();

}  // namespace peekaro
