#pragma once
// The audio of one engine: its device (the null device until a backend installs another),
// its mixer, and the enabled sources. Once per frame (FramePhase::Input) the device's clock
// moves on by the real frame time, and the sources' volume, mute and pause (their own and
// AudioListener::pause) reach the device.

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace peekaro {

class AudioSource;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get();  // of the current engine, created on first use
    static AudioSystem* GetIfExists();

    AudioDevice& device() { return *device_; }
    // Replaces the device; voices of the old one are dropped with it. Null restores a null
    // device. Install the real device before anything plays.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioMixer& mixer() { return mixer_; }

    // The listener pause as the sources see it this frame.
    bool listenerPaused() const { return listenerPaused_; }

    // Source use.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

  private:
    void Tick();
    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    Engine* engine_ = nullptr;
    ListenerId hook_ = 0;
    bool listenerPaused_ = false;
};

}  // namespace peekaro
