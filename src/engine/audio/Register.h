#pragma once

namespace peekaro {

// Registers the audio source and the output groups, after the libraries it builds on. A second call
// does nothing.
void RegisterEngineAudio();

}  // namespace peekaro
