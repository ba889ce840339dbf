#pragma once
// Global audio switches.

namespace peekaro {

class AudioListener {
  public:
    // Pauses every source (except those with ignoreListenerPause) from the next frame on;
    // they resume where they were when it is cleared. Sources still count as playing.
    static inline bool pause = false;
};

}  // namespace peekaro
