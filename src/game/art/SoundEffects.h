#pragma once
// The named sounds the game plays, synthesised: "click", "pop", "chime" (an object found),
// "whoosh" (a flight), "buzz" (a miss), "fanfare" (a level complete), "coin", "unlock" (an
// area unlocked), "tick", and the looping tune "theme".

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaro {

// A fresh clip of that name, or null for a name it does not know.
AudioClipPtr SynthesizeSound(std::string_view name);
const std::vector<std::string>& SynthesizedSoundNames();

// The tune: 8 bars at 120 beats per minute (16 s), melody, bass, arpeggio and a soft hi-hat,
// made to loop without a seam.
AudioClipPtr SynthesizeTheme();

}  // namespace peekaro
