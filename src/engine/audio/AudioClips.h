#pragma once
// The clips the game names, made on first use and kept: those of the sources that libraries
// registered (AddSource) and any clip registered under its name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaro {

class AudioClips {
  public:
    // Null, with a warning, for a name that is neither registered nor made by a source.
    static AudioClipPtr Get(std::string_view name);
    // Makes `clip` available under its name, replacing an earlier one.
    static void Register(AudioClipPtr clip);
    static bool Has(std::string_view name);
    // Drops everything made or registered (tests); the sources stay.
    static void Clear();

    // Makes the clips called `names` on demand: `make` gives a fresh clip of that name, or null.
    // The first source that knows a name makes it.
    static void AddSource(std::vector<std::string> names,
                          std::function<AudioClipPtr(std::string_view name)> make);
    // The names the sources make, in the order they were added.
    static std::vector<std::string> SourceNames();
};

}  // namespace peekaro
