/*
 * Publishes a sound bank through a shared Instance and plays or stops whichever source a caller
 * passes in, which need not be one of the bank's own.
 */
#include "game/sound/AudioManager.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/sound/SoundSettings.h"

namespace peekaro {

void AudioManager::Awake() {
    // The first bank to wake keeps the place while Instance is set; a later one still applies the
    // stored volumes.
    if (!Instance) Instance = this;
    SoundSettings::ApplyStoredVolumes();
}

void AudioManager::PlayAudio(Ref<AudioSource> audioSFX) {
    if (AudioSource* source = audioSFX.get()) source->Play();
}

void AudioManager::StopAudio(Ref<AudioSource> audioSFX) {
    if (AudioSource* source = audioSFX.get()) source->Stop();
}

PEEKARO_COMPONENT_TYPE(AudioManager, [](auto& t) {
    // These strings, not the C++ names, identify the fields to the registry.
    t.Field("playSFX", &AudioManager::playSFX)
        .Field("bgMusicSFX", &AudioManager::bgMusicSFX)
        .Field("clickOnBottomOptionsSFX", &AudioManager::clickOnBottomOptionsSFX)
        .Field("closeBackSFX", &AudioManager::closeBackSFX)
        .Field("rewardPopUpSFX", &AudioManager::rewardPopUpSFX)
        .Field("optionsClickSFX", &AudioManager::optionsClickSFX)
        .Field("soundOptionsSFX", &AudioManager::soundOptionsSFX)
        .Field("trophyUIAppearSFX", &AudioManager::trophyUIAppearSFX)
        .Field("homeSFX", &AudioManager::homeSFX);
});

}  // namespace peekaro
