#pragma once
// A small deterministic synthesiser: notes of basic waves with an envelope and a pitch glide,
// mixed into a mono buffer and normalised. The game's sound effects and its tune are made
// with it at start-up, so no audio files ship.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaro::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level. The release ends with the note.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Note {
    Wave wave = Wave::Sine;
    double start = 0;        // seconds
    double duration = 0.1;   // seconds, release included
    float frequency = 440;   // Hz at the start
    float endFrequency = 0;  // Hz at the end (exponential glide); 0 = no glide
    float amplitude = 0.5f;
    Envelope envelope;
    float duty = 0.5f;  // Square only
    // Noise only: one-pole low-pass cut-off in Hz (0 = white) and its end value for sweeps.
    float lowPass = 0;
    float endLowPass = 0;
};

class Buffer {
  public:
    // `seconds` long; a looping buffer wraps what rings past its end to its start, so the
    // loop point is seamless.
    Buffer(double seconds, bool loop, int frequency = AudioClip::kDefaultFrequency);

    void Add(const Note& note);
    // Scales the whole buffer so its peak is `peak` (a silent buffer stays silent).
    void Normalize(float peak);
    AudioClipPtr ToClip(std::string name) const;

    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return frequency_; }

  private:
    std::vector<float> samples_;
    int frequency_;
    bool loop_;
    uint32_t noiseSeed_ = 0x9E3779B9u;
};

float MidiToFrequency(int midiNote);

}  // namespace peekaro::synth
