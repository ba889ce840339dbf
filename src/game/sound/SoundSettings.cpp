/*
 * Pushes the saved on/off switches to the audio mixer and gates vibration; ApplySound and
 * ApplyMusic change only the mixer, so a caller that wants the choice kept must store it itself.
 */
#include "game/sound/SoundSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/device/Device.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

void SoundSettings::ApplyStoredVolumes() {
    ApplySound(SaveSystem::IsSoundOn());
    ApplyMusic(SaveSystem::IsMusicOn());
}

void SoundSettings::ApplySound(bool on) {
    AudioMixer::Get().SetFloat("Sound", DecibelsFor(on));
}

void SoundSettings::ApplyMusic(bool on) {
    AudioMixer::Get().SetFloat("Music", DecibelsFor(on));
}

bool SoundSettings::VibrateIfAllowed() {
    if (!SaveSystem::IsVibrationOn()) return false;
    Device::Vibrate();
    return true;
}

}  // namespace peekaro
