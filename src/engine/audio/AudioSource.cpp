/*
 * Plays one main clip and a number of overlapping one-shots as voices on the audio device,
 * remembering their ids. Fields such as volume and mute can change at any time; Refresh compares
 * them with the applied values and sends the device the differences. Pausing goes the same way,
 * combining the source's own flag with the listener's.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace peekaro {

AudioSource::~AudioSource() {
    if (registered_)
        if (AudioSystem* system = AudioSystem::GetIfExists()) system->Unregister(this);
}

AudioDevice* AudioSource::Device() const {
    AudioSystem* system = AudioSystem::GetIfExists();
    return system ? &system->device() : nullptr;
}

// Volume is limited to 0..1 but the scale only from below: volume 0.5 with scale 3 gives 1.5.
float AudioSource::Gain(float scale) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

bool AudioSource::EffectivePause() const {
    AudioSystem* system = AudioSystem::GetIfExists();
    return paused_ || (system && system->listenerPaused() && !ignoreListenerPause);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        log::Warning("AudioSource on {}: cannot play while disabled or inactive",
                     sceneObject() ? sceneObject()->name : std::string("?"));
        return;
    }
    AudioDevice& device = AudioSystem::Get().device();
    if (main_) device.Stop(main_);
    // Cleared before Refresh so that it works on the one-shots alone. Refresh also brings
    // appliedPause_ up to date, and the new voice starts with it: held if the listener is paused
    // and not ignored.
    main_ = 0;
    paused_ = false;
    Refresh();  // one-shots held by an earlier Pause go on too
    if (!clip) return;
    main_ = device.Start({clip, outputGroup, Gain(1.0f), loop, appliedPause_});
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        if (main_) device->Stop(main_);
        for (auto& [voice, scale] : oneShots_) device->Stop(voice);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    Refresh();
}

// The voices stay held while the listener is paused, unless ignoreListenerPause is set, since
// Refresh works from EffectivePause.
void AudioSource::UnPause() {
    paused_ = false;
    Refresh();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        log::Warning("AudioSource.PlayOneShot was called with a null clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        log::Warning("AudioSource on {}: cannot play while disabled or inactive",
                     sceneObject() ? sceneObject()->name : std::string("?"));
        return;
    }
    AudioDevice& device = AudioSystem::Get().device();
    // Ended voices are dropped here so the list does not grow with each shot.
    std::erase_if(oneShots_, [&](auto& v) { return !device.IsActive(v.first); });
    VoiceId id = device.Start({oneShot, outputGroup, Gain(volumeScale), false, EffectivePause()});
    if (id) oneShots_.emplace_back(id, volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    if (!device) return false;
    // The source's own pause hides the main voice only; paused one-shots still count as playing.
    if (main_ && !paused_ && device->IsActive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](auto& v) { return device->IsActive(v.first); });
}

float AudioSource::time() const {
    AudioDevice* device = Device();
    return device && main_ ? static_cast<float>(device->Position(main_)) : 0.0f;
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    registered_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = AudioSystem::GetIfExists()) system->Unregister(this);
    registered_ = false;
}

// Drops the ids without telling the device, unlike Stop, and leaves paused_ as it was.
void AudioSource::ForgetVoices() {
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Refresh() {
    AudioDevice* device = Device();
    if (!device) return;
    // Ended voices go first, so that the calls below skip them.
    if (main_ && !device->IsActive(main_)) main_ = 0;
    std::erase_if(oneShots_, [&](auto& v) { return !device->IsActive(v.first); });
    const bool pause = EffectivePause();
    if (volume != appliedVolume_ || mute != appliedMute_) {
        if (main_) device->SetGain(main_, Gain(1.0f));
        for (auto& [voice, scale] : oneShots_) device->SetGain(voice, Gain(scale));
        appliedVolume_ = volume;
        appliedMute_ = mute;
    }
    if (pause != appliedPause_) {
        if (main_) device->SetPaused(main_, pause);
        for (auto& [voice, scale] : oneShots_) device->SetPaused(voice, pause);
        appliedPause_ = pause;
    }
}

}  // namespace peekaro
