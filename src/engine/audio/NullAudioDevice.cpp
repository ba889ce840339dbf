/*
 * Simulates playback with a map of voices that Start fills and Advance moves along, ending those
 * that run out. Ids only rise, so walking the map visits voices in start order. Calls with an
 * unknown or ended id change nothing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

namespace peekaro {

VoiceId NullAudioDevice::Start(const VoiceStart& v) {
    if (!v.clip) return 0;
    // Incrementing first keeps 0 free to mean that no voice was started.
    VoiceId id = ++next_;
    voices_[id] = {v.clip, v.group, v.gain, v.loop, v.paused, 0.0};
    log_.push_back({v.clip->name(), v.group, v.gain, v.loop});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

// An ended voice gives 0.0, just like one that has only started; IsActive tells them apart.
double NullAudioDevice::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioDevice::SetGroupGain(AudioGroup group, float gain) {
    groupGain_[static_cast<size_t>(group)] = gain;
}

void NullAudioDevice::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& v = it->second;
        if (!v.paused) {
            const double length = v.clip->length();
            v.position += seconds;
            if (v.position >= length) {
                // A looping clip of length 0 ends here as well, because fmod by 0 would make the
                // position NaN.
                if (!v.loop || length <= 0) {
                    it = voices_.erase(it);
                    continue;
                }
                // Keeps the overshoot: in a 2 s loop, 1.9 s plus a step of 0.3 s gives 0.2 s.
                // Steps longer than the clip also land inside it.
                v.position = std::fmod(v.position, length);
            }
        }
        ++it;
    }
}

std::vector<std::string> NullAudioDevice::playedClipNames() const {
    std::vector<std::string> out;
    for (const PlayRecord& r : log_) out.push_back(r.clip);
    return out;
}

std::vector<std::string> NullAudioDevice::activeClipNames() const {
    std::vector<std::string> out;
    for (const auto& [id, v] : voices_) out.push_back(v.clip->name());
    return out;
}

// The pointer is good until that voice is erased, which Stop or Advance may do.
const NullAudioDevice::VoiceState* NullAudioDevice::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

float NullAudioDevice::EffectiveGain(VoiceId id) const {
    const VoiceState* v = voice(id);
    if (!v || v->paused) return 0.0f;
    return v->gain * groupGain(v->group);
}

}  // namespace peekaro
