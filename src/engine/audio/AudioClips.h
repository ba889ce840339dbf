#pragma once
// The clips the game names, made on first use and kept: the synthesised sounds
// (SynthesizedSoundNames) and any clip registered under its name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaro {

class AudioClips {
  public:
    // Null, with a warning, for a name that is neither registered nor synthesised.
    static AudioClipPtr Get(std::string_view name);
    // Makes `clip` available under its name, replacing an earlier one.
    static void Register(AudioClipPtr clip);
    static bool Has(std::string_view name);
    // Drops everything made or registered (tests).
    static void Clear();
};

}  // namespace peekaro
