#pragma once

namespace peekaro {

// Registers the sound banks and the sound switch, after the libraries it builds on. A second call
// does nothing.
void RegisterGameSound();

}  // namespace peekaro
