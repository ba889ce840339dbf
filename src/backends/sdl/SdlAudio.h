#pragma once
// The SDL2_mixer audio device: 32 mixing channels, 24 for the "Sound" group and 8 for
// "Music", each voice on a channel with Mix_Volume set to its gain times its group's. Clips are
// converted once to the opened device format and played from memory (Mix_QuickLoad_RAW).
//
// App use, once at start-up (not for --headless):
//   std::string error;
//   if (auto device = SdlAudioDevice::Open(error)) AudioSystem::Get().SetDevice(std::move(device));
//   else log::Warning("no sound: {}", error);   // the null device stays

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace peekaro {

class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kSoundChannels = 24;
    static constexpr int kMusicChannels = 8;

    // Null with `error` set when SDL's audio or the mixer cannot start.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    const char* Name() const override { return "sdl"; }
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsActive(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetGroupGain(AudioGroup group, float gain) override;
    void Advance(double seconds) override;

    int frequency() const { return frequency_; }
    int outputChannels() const { return outputChannels_; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        AudioClipPtr clip;  // keeps the key alive
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        AudioGroup group = AudioGroup::Sound;
        float gain = 1;
        bool loop = false;
        bool paused = false;
        double length = 0;
        Clock::time_point started;
        Clock::duration pausedFor{};
        Clock::time_point pausedAt;
    };

    SdlAudioDevice() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void ApplyVolume(const Voice& v) const;
    const Voice* Find(VoiceId id) const;

    int frequency_ = 0;
    uint16_t format_ = 0;
    int outputChannels_ = 0;
    float groupGain_[2] = {1, 1};
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    VoiceId next_ = 0;
};

}  // namespace peekaro
