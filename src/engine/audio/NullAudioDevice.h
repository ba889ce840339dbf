#pragma once
// The device of headless runs and tests: nothing is heard, but voices keep the state a real
// device would have (what plays, where it is, looping, pause) on the frame clock, and every
// start is written to a play log.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace peekaro {

class NullAudioDevice : public AudioDevice {
  public:
    struct PlayRecord {
        std::string clip;
        AudioGroup group;
        float gain;  // the voice's own gain at the start
        bool loop;
    };
    struct VoiceState {
        AudioClipPtr clip;
        AudioGroup group;
        float gain;
        bool loop;
        bool paused;
        double position;
    };

    const char* Name() const override { return "null"; }
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsActive(VoiceId voice) const override { return voices_.count(voice) != 0; }
    double Position(VoiceId voice) const override;
    void SetGroupGain(AudioGroup group, float gain) override;
    void Advance(double seconds) override;

    const std::vector<PlayRecord>& playLog() const { return log_; }
    std::vector<std::string> playedClipNames() const;
    void ClearPlayLog() { log_.clear(); }
    // Names of the clips of the voices that are active now, in start order.
    std::vector<std::string> activeClipNames() const;
    const VoiceState* voice(VoiceId id) const;
    // What a listener would hear of the voice: its gain times its group's (0 while paused).
    float EffectiveGain(VoiceId id) const;
    float groupGain(AudioGroup group) const { return groupGain_[static_cast<size_t>(group)]; }

  private:
    std::map<VoiceId, VoiceState> voices_;
    std::vector<PlayRecord> log_;
    float groupGain_[2] = {1.0f, 1.0f};
    VoiceId next_ = 0;
};

}  // namespace peekaro
