#pragma once
// The gameplay scene's sound bank: each field is an audio source placed in the scene; a source
// is played only if it is set.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaro {

class SoundManager : public Component {
  public:
    const char* TypeName() const override { return "SoundManager"; }

    static inline Ref<SoundManager> Instance;

    Ref<AudioSource> bgAudioSource;
    Ref<AudioSource> gameplayScreenApearSFX;
    Ref<AudioSource> cameraZoomSFX;
    Ref<AudioSource> objectClickSFX;
    Ref<AudioSource> objectAddedInQueueSFX;
    Ref<AudioSource> wrongClickSFX;
    Ref<AudioSource> rewardPopUpSFX;
    Ref<AudioSource> powerUpClickSFX;
    Ref<AudioSource> instructionsPopUp;
    Ref<AudioSource> instructionsPopDown;
    Ref<AudioSource> playBtnSFX;
    Ref<AudioSource> closeBtnSFX;
    Ref<AudioSource> youWindAudioSource;
    Ref<AudioSource> confettiSoundSFX;
    Ref<AudioSource> uiPopUpSFX;
    Ref<AudioSource> sfxAudioSource;
    Ref<AudioSource> coinCounterAudioSource;
    Ref<AudioSource> uiPopDownSFX;
    Ref<AudioSource> bottomScrollerPopUpDownSFX;
    Ref<AudioSource> optionsClickSFX;

    void PlayAudioSource(Ref<AudioSource> audioSFX);
    void StopAudio(Ref<AudioSource> audioSFX);
    // On bgAudioSource: looping as asked, the clip, play.
    void PlayBackgrounddSound(AudioClipPtr audioClip, bool isInLoop);
    void StopBackgroundSound();
    // Once on sfxAudioSource over whatever it plays; looping on coinCounterAudioSource.
    void PlaySFX(AudioClipPtr audioClip, bool isInLoop);

    // Takes Instance when it is empty, and applies the stored sound and music switches to the
    // mixer, so a run that starts straight in gameplay honours them too.
    void Awake() override;
};

}  // namespace peekaro
