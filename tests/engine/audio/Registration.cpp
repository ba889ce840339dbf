// The registrations of the libraries this test program links, and a clip source of its own.

#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/Register.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {
namespace {

// A plain tone under each name the tests play, served the way a game serves its sound set: the
// tick is 30 ms long and the theme lasts seconds.
AudioClipPtr TestClip(std::string_view name) {
    constexpr int kRate = 44100;
    const double seconds = name == "tick" ? 0.03 : name == "theme" ? 4.0 : 0.2;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * i / kRate));
    return AudioClip::Create(std::string(name), 1, kRate, std::move(samples));
}

}  // namespace

void RegisterLinkedLibraries() {
    RegisterEngineAudio();
    RegisterBackendsSdl();
    AudioClips::AddSource({"click", "pop", "chime", "coin", "fanfare", "tick", "theme"}, TestClip);
}

}  // namespace peekaro::testing
