/*
 * Builds a sound bank as one root object carrying the bank component, with a child object and
 * audio source for each field it fills. AddSource holds the common settings, and the lines that
 * differ pass their own group, loop or volume. Several fields use the same clip name, yet each has
 * its own source, so stopping or adjusting one leaves the others alone.
 */
#include "game/sound/SoundBankBuilder.h"

#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/sound/AudioManager.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

namespace {

// The defaults describe a plain effect: Sound group, played once, full volume. The music lines
// override all three.
AudioSource* AddSource(Scene& scene, Transform* parent, std::string name, const char* clip,
                       AudioGroup group = AudioGroup::Sound, bool loop = false,
                       float volume = 1.0f) {
    SceneObject* o = scene.CreateObject(std::move(name), parent);
    auto* source = o->AddComponent<AudioSource>();
    // Keeps every source, music included, silent until something plays it.
    source->playOnAwake = false;
    // A null name skips the lookup and leaves the source without a clip.
    source->clip = clip ? AudioClips::Get(clip) : nullptr;
    source->outputGroup = group;
    source->loop = loop;
    source->volume = volume;
    return source;
}

}  // namespace

AudioManager* AddMenuSoundBank(Scene& scene) {
    SceneObject* root = scene.CreateObject("Sounds");
    Transform* t = root->transform();
    // The component is added before its sources exist, which works because its Awake reads none of
    // the source fields.
    auto* bank = root->AddComponent<AudioManager>();
    bank->playSFX = AddSource(scene, t, "Play", "chime");
    bank->bgMusicSFX = AddSource(scene, t, "Menu music", "theme", AudioGroup::Music, true, 0.6f);
    bank->clickOnBottomOptionsSFX = AddSource(scene, t, "Tab click", "click");
    bank->closeBackSFX = AddSource(scene, t, "Close", "whoosh", AudioGroup::Sound, false, 0.7f);
    bank->rewardPopUpSFX = AddSource(scene, t, "Reward", "fanfare");
    bank->optionsClickSFX = AddSource(scene, t, "Options click", "click");
    bank->soundOptionsSFX = AddSource(scene, t, "Sound options", "pop");
    bank->trophyUIAppearSFX = AddSource(scene, t, "Trophy", "unlock");
    bank->homeSFX = AddSource(scene, t, "Home", "pop");
    return bank;
}

SoundManager* AddGameplaySoundBank(Scene& scene) {
    SceneObject* root = scene.CreateObject("Sounds");
    Transform* t = root->transform();
    auto* bank = root->AddComponent<SoundManager>();
    // Same clip as the menu music but at 0.5 instead of 0.6. PlayBackgrounddSound may later
    // replace the clip and the loop flag, while this volume stays.
    bank->bgAudioSource = AddSource(scene, t, "Music", "theme", AudioGroup::Music, true, 0.5f);
    bank->gameplayScreenApearSFX = AddSource(scene, t, "Screen appear", "whoosh");
    bank->cameraZoomSFX =
        AddSource(scene, t, "Camera zoom", "whoosh", AudioGroup::Sound, false, 0.8f);
    bank->objectClickSFX = AddSource(scene, t, "Object click", "pop");
    bank->objectAddedInQueueSFX = AddSource(scene, t, "Object added", "chime");
    bank->wrongClickSFX =
        AddSource(scene, t, "Wrong click", "buzz", AudioGroup::Sound, false, 0.8f);
    bank->rewardPopUpSFX = AddSource(scene, t, "Reward", "fanfare");
    bank->powerUpClickSFX = AddSource(scene, t, "Power-up click", "click");
    bank->instructionsPopUp = AddSource(scene, t, "Panel up", "unlock");
    bank->instructionsPopDown = AddSource(scene, t, "Panel down", "pop");
    bank->playBtnSFX = AddSource(scene, t, "Play button", "click");
    bank->closeBtnSFX = AddSource(scene, t, "Close button", "click");
    bank->youWindAudioSource = AddSource(scene, t, "You win", "fanfare");
    bank->confettiSoundSFX = AddSource(scene, t, "Confetti", "pop");
    bank->uiPopUpSFX = AddSource(scene, t, "Pop up", "chime");
    // No clip of its own: PlaySFX hands it one with each one-shot.
    bank->sfxAudioSource = AddSource(scene, t, "Effects", nullptr);
    // Created without looping; PlaySFX turns looping on and replaces the "tick" clip when it is
    // asked for a looping sound.
    bank->coinCounterAudioSource = AddSource(scene, t, "Coin counter", "tick");
    bank->uiPopDownSFX = AddSource(scene, t, "Pop down", "pop");
    bank->bottomScrollerPopUpDownSFX = AddSource(scene, t, "Bottom bar", "whoosh");
    bank->optionsClickSFX = AddSource(scene, t, "Options click", "click");
    return bank;
}

}  // namespace peekaro
