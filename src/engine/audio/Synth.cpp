/*
 * Renders notes by addition: Add computes wave value times amplitude times envelope for each
 * sample and sums it into the buffer, so notes may overlap. Sums can exceed 1, which is why
 * Normalize belongs after the last Add and before ToClip. The noise seed carries over between
 * notes, so the same notes in another order can give different noise.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace peekaro::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Gives the level at `t` seconds into the note. The release multiplies the level reached so far,
// so it also works when it begins during attack or decay. With the default envelope and a 0.1 s
// note, t = 0.03 is halfway through the decay and gives 0.85; t = 0.075 is halfway through the
// release and gives 0.7 × 0.5 = 0.35. A zero attack or decay skips its branch and so its division.
float EnvelopeAt(const Envelope& e, double t, double duration) {
    const double releaseStart = std::max(0.0, duration - e.release);
    float level;
    if (t < e.attack) {
        level = static_cast<float>(t / e.attack);
    } else if (t < e.attack + e.decay) {
        double k = (t - e.attack) / e.decay;
        level = static_cast<float>(1.0 - (1.0 - e.sustain) * k);
    } else {
        level = e.sustain;
    }
    if (t >= releaseStart && e.release > 0) {
        double k = (t - releaseStart) / e.release;
        level *= static_cast<float>(std::max(0.0, 1.0 - k));
    }
    return std::clamp(level, 0.0f, 1.0f);
}

// A state of 0 would stay 0 for good, so the seed must be nonzero.
uint32_t XorShift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

float MidiToFrequency(int midiNote) {
    // Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

Buffer::Buffer(double seconds, bool loop, int frequency)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * frequency + 0.5)),
      frequency_(frequency),
      loop_(loop) {}

void Buffer::Add(const Note& n) {
    if (samples_.empty() || n.duration <= 0) return;
    const double rate = frequency_;
    const size_t count = static_cast<size_t>(n.duration * rate);
    const long long first = static_cast<long long>(std::llround(n.start * rate));
    // The glide is a rate in the exponent, so equal times multiply the pitch equally: 440 to 880
    // Hz over 1 s passes about 622 Hz at 0.5 s.
    const double glide =
        n.endFrequency > 0 ? std::log(n.endFrequency / n.frequency) / n.duration : 0.0;
    const double filterGlide =
        n.lowPass > 0 && n.endLowPass > 0 ? std::log(n.endLowPass / n.lowPass) / n.duration : 0.0;
    // Mixes in the start position and a seed that moves on with each note, so that noise notes
    // differ yet repeat from run to run.
    uint32_t seed = noiseSeed_ ^ static_cast<uint32_t>(first * 2654435761u);
    if (seed == 0) seed = 1;
    noiseSeed_ = XorShift(noiseSeed_);
    double phase = 0;
    float filtered = 0;
    const long long size = static_cast<long long>(samples_.size());
    for (size_t i = 0; i < count; ++i) {
        long long at = first + static_cast<long long>(i);
        if (at >= size) {
            if (!loop_) break;
            at %= size;
        }
        // Samples before the buffer are dropped, also in a looping one.
        if (at < 0) continue;
        const double t = static_cast<double>(i) / rate;
        const double f = n.frequency * std::exp(glide * t);
        // Summing the phase in cycles, instead of computing it from f × t, keeps the wave
        // continuous while the pitch glides.
        phase += f / rate;
        phase -= std::floor(phase);
        float v = 0;
        switch (n.wave) {
            case Wave::Sine:
                v = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Wave::Square:
                v = phase < n.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
                break;
            case Wave::Saw:
                v = static_cast<float>(2.0 * phase - 1.0);
                break;
            case Wave::Noise: {
                float white = static_cast<float>(XorShift(seed)) / 2147483648.0f - 1.0f;
                if (n.lowPass > 0) {
                    double cutoff = n.lowPass * std::exp(filterGlide * t);
                    // The share of the new sample taken in at each step: near 0 for a low cut-off,
                    // near 1 for a high one.
                    float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate));
                    filtered += a * (white - filtered);
                    v = filtered;
                } else {
                    v = white;
                }
                break;
            }
        }
        samples_[static_cast<size_t>(at)] +=
            v * n.amplitude * EnvelopeAt(n.envelope, t, n.duration);
    }
}

void Buffer::Normalize(float peak) {
    float current = 0;
    for (float s : samples_) current = std::max(current, std::fabs(s));
    if (current <= 0) return;
    const float k = peak / current;
    for (float& s : samples_) s *= k;
}

AudioClipPtr Buffer::ToClip(std::string name) const {
    return AudioClip::Create(std::move(name), 1, frequency_, samples_);
}

}  // namespace peekaro::synth
