/*
 * Keeps one decibel value per group and turns it into a linear gain on demand. SetFloat resolves
 * the name, stores the value and then tells the listener the new gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace peekaro {

AudioMixer& AudioMixer::Get() {
    return AudioSystem::Get().mixer();
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN also gives silence. Between the limits, -20 dB
    // gives 10^-1 = 0.1.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    if (decibels >= 0.0f) return 1.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

const char* AudioMixer::GroupName(AudioGroup group) {
    return group == AudioGroup::Music ? "Music" : "Sound";
}

bool AudioMixer::GroupByName(std::string_view name, AudioGroup& out) {
    if (name == "Sound") {
        out = AudioGroup::Sound;
        return true;
    }
    if (name == "Music") {
        out = AudioGroup::Music;
        return true;
    }
    return false;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    AudioGroup group;
    if (!GroupByName(name, group)) {
        log::Warning("AudioMixer: no exposed parameter \"{}\" (there are \"Sound\" and \"Music\")",
                     name);
        return false;
    }
    if (std::isnan(decibels)) {
        log::Warning("AudioMixer: \"{}\" cannot be set to NaN dB", name);
        return false;
    }
    // Stored as given, not limited, so GetFloat returns +20 although the gain sent on is 1. It
    // must be stored first because gain() reads it back.
    decibels_[Index(group)] = decibels;
    if (onChange_) onChange_(context_, group, gain(group));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    AudioGroup group;
    if (!GroupByName(name, group)) return false;
    decibels = decibels_[Index(group)];
    return true;
}

}  // namespace peekaro
