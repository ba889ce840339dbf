/*
 * Builds immutable clips from raw samples. FromInt16 converts and then goes through Create, which
 * checks the format, limits the values and is the one place here that constructs a clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace peekaro {

AudioClipPtr AudioClip::Create(std::string name, int channels, int frequency,
                               std::vector<float> samples) {
    if (channels < 1 || channels > 2) {
        log::Error("AudioClip \"{}\": {} channels; only mono and stereo are played", name,
                   channels);
        return nullptr;
    }
    if (frequency < 8000 || frequency > 192000) {
        log::Error("AudioClip \"{}\": sample rate {} Hz is outside 8000..192000", name, frequency);
        return nullptr;
    }
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        log::Error("AudioClip \"{}\": {} samples is not a whole number of {}-channel frames", name,
                   samples.size(), channels);
        return nullptr;
    }
    // The finite check comes first because std::clamp would let NaN through; infinities become 0
    // rather than full scale.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return AudioClipPtr(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, int frequency,
                                  const int16_t* samples, size_t sampleCount) {
    std::vector<float> out(sampleCount);
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the clamp in
    // Create changes nothing.
    for (size_t i = 0; i < sampleCount; ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), channels, frequency, std::move(out));
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace peekaro
