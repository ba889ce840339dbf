#pragma once
// The main menu's sound bank: each field is an audio source placed in the menu scene; a source
// is played or stopped only if it is set.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaro {

class AudioManager : public Component {
  public:
    const char* TypeName() const override { return "AudioManager"; }

    static inline Ref<AudioManager> Instance;

    Ref<AudioSource> playSFX;
    Ref<AudioSource> bgMusicSFX;
    Ref<AudioSource> clickOnBottomOptionsSFX;
    Ref<AudioSource> closeBackSFX;
    Ref<AudioSource> rewardPopUpSFX;
    Ref<AudioSource> optionsClickSFX;
    Ref<AudioSource> soundOptionsSFX;
    Ref<AudioSource> trophyUIAppearSFX;
    Ref<AudioSource> homeSFX;

    void PlayAudio(Ref<AudioSource> audioSFX);
    void StopAudio(Ref<AudioSource> audioSFX);

    // Takes Instance when it is empty and applies the stored sound and music switches.
    void Awake() override;
};

}  // namespace peekaro
