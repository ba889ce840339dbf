#pragma once
// A sound emitter on a scene object: plays its clip (Play, looping or not) and any number of
// overlapping one-shots, through the mixer group it outputs to. Without a 3D listener,
// position does not matter.
//
// Disabling the source or deactivating its object stops it; with playOnAwake it starts its
// clip each time it becomes enabled. `loop` is read by Play; `volume` and `mute` take effect
// at the next frame.

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace peekaro {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    AudioGroup outputGroup = AudioGroup::Sound;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;

    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }

    // Starts `clip` from the beginning, replacing what Play started before (one-shots go on).
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is playing (also under AudioListener::pause); false after Pause.
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    // Audio system use: pushes volume, mute and pause changes and forgets ended one-shots;
    // ForgetVoices drops the voices of a device that has been replaced.
    void Refresh();
    void ForgetVoices();

  private:
    float Gain(float scale) const;
    bool EffectivePause() const;
    AudioDevice* Device() const;

    VoiceId main_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
    bool paused_ = false;
    bool registered_ = false;
    float appliedVolume_ = 1.0f;
    bool appliedMute_ = false;
    bool appliedPause_ = false;
};

}  // namespace peekaro
