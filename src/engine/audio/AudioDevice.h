#pragma once
// Where voices are heard. The audio system starts one voice per Play or PlayOneShot and
// tells the device of gain, pause and group volume changes; the device mixes them (SDL) or
// only keeps their state and clock (the null device of headless runs and tests).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace peekaro {

using VoiceId = uint64_t;  // 0 is "no voice"

struct VoiceStart {
    AudioClipPtr clip;
    AudioGroup group = AudioGroup::Sound;
    float gain = 1.0f;  // the source's volume; the group's gain is applied by the device
    bool loop = false;
    bool paused = false;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;

    // 0 when the voice could not start (logged).
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Playing or paused; false once it ended, was stopped or was cut off.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into the clip (wraps for a looping voice); 0 for an unknown voice.
    virtual double Position(VoiceId voice) const = 0;
    virtual void SetGroupGain(AudioGroup group, float gain) = 0;
    // Called once per frame with the real time that passed.
    virtual void Advance(double seconds) = 0;
};

}  // namespace peekaro
