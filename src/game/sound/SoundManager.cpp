/*
 * Plays the gameplay sounds in two ways: a caller passes a source that already has its clip, or
 * passes a clip and lets the bank choose the source. Background clips go to one source, single
 * effects to another and looping effects to a third, so a looping effect doesn't cut off the
 * music. A source that isn't set makes the call do nothing.
 */
#include "game/sound/SoundManager.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/sound/SoundSettings.h"

namespace peekaro {

void SoundManager::Awake() {
    // A bank that wakes while Instance is set doesn't replace it.
    if (!Instance) Instance = this;
    SoundSettings::ApplyStoredVolumes();
}

void SoundManager::PlayAudioSource(Ref<AudioSource> audioSFX) {
    if (AudioSource* source = audioSFX.get()) source->Play();
}

void SoundManager::StopAudio(Ref<AudioSource> audioSFX) {
    if (AudioSource* source = audioSFX.get()) source->Stop();
}

void SoundManager::PlayBackgrounddSound(AudioClipPtr audioClip, bool isInLoop) {
    AudioSource* source = bgAudioSource.get();
    if (!source) return;
    // Loop flag and clip stay on the source afterwards, so playing bgAudioSource again through
    // PlayAudioSource repeats this clip with this setting.
    source->loop = isInLoop;
    source->clip = std::move(audioClip);
    source->Play();
}

void SoundManager::StopBackgroundSound() {
    if (AudioSource* source = bgAudioSource.get()) source->Stop();
}

void SoundManager::PlaySFX(AudioClipPtr audioClip, bool isInLoop) {
    if (!isInLoop) {
        // A one-shot leaves the source's own clip and loop flag untouched, so short effects can
        // overlap.
        if (AudioSource* source = sfxAudioSource.get()) source->PlayOneShot(std::move(audioClip));
        return;
    }
    // A looping sound needs a source it can keep, so a new one replaces the last. Nothing here
    // ends it: the caller stops it with StopAudio on coinCounterAudioSource.
    AudioSource* source = coinCounterAudioSource.get();
    if (!source) return;
    source->loop = true;
    source->clip = std::move(audioClip);
    source->Play();
}

// The registry knows each field by its string, so the string must stay the same even if the C++
// member is renamed.
PEEKARO_COMPONENT_TYPE(SoundManager, [](auto& t) {
    t.Field("bgAudioSource", &SoundManager::bgAudioSource)
        .Field("gameplayScreenApearSFX", &SoundManager::gameplayScreenApearSFX)
        .Field("cameraZoomSFX", &SoundManager::cameraZoomSFX)
        .Field("objectClickSFX", &SoundManager::objectClickSFX)
        .Field("objectAddedInQueueSFX", &SoundManager::objectAddedInQueueSFX)
        .Field("wrongClickSFX", &SoundManager::wrongClickSFX)
        .Field("rewardPopUpSFX", &SoundManager::rewardPopUpSFX)
        .Field("powerUpClickSFX", &SoundManager::powerUpClickSFX)
        .Field("instructionsPopUp", &SoundManager::instructionsPopUp)
        .Field("instructionsPopDown", &SoundManager::instructionsPopDown)
        .Field("playBtnSFX", &SoundManager::playBtnSFX)
        .Field("closeBtnSFX", &SoundManager::closeBtnSFX)
        .Field("youWindAudioSource", &SoundManager::youWindAudioSource)
        .Field("confettiSoundSFX", &SoundManager::confettiSoundSFX)
        .Field("uiPopUpSFX", &SoundManager::uiPopUpSFX)
        .Field("sfxAudioSource", &SoundManager::sfxAudioSource)
        .Field("coinCounterAudioSource", &SoundManager::coinCounterAudioSource)
        .Field("uiPopDownSFX", &SoundManager::uiPopDownSFX)
        .Field("bottomScrollerPopUpDownSFX", &SoundManager::bottomScrollerPopUpDownSFX)
        .Field("optionsClickSFX", &SoundManager::optionsClickSFX);
});

}  // namespace peekaro
