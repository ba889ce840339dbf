/*
 * Keeps three switches in step with the flags stored in SaveSystem. A toggle flips its flag, reads
 * it back and passes the result to the matching Apply method, which animates the switch through
 * Animate and, for sound and music, also updates SoundSettings. Initialize takes the same Apply
 * path without flipping, so the switches and the audio settings start from the saved state.
 */
#include "game/menu/SettingsPanel.h"

#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundSettings.h"

namespace peekaro {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

Routine SettingsPanel::Initialize() {
    ApplySound(SaveSystem::IsSoundOn());
    ApplyMusic(SaveSystem::IsMusicOn());
    ApplyVibration(SaveSystem::IsVibrationOn());
    // Hidden only after the stored flags have been applied, so the panel is out of view until
    // Open.
    Close();
    co_await NextFrame();
}

void SettingsPanel::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

void SettingsPanel::SetSoundToggle() {
    const bool before = SaveSystem::IsSoundOn();
    log::Info("Before isSoundOn{}", BoolText(before));
    SaveSystem::IsSoundOn(!before);
    // Read back after writing, so the switch shows what is stored. Starting from on, the log shows
    // True then False, and ApplySound receives false.
    const bool after = SaveSystem::IsSoundOn();
    log::Info("After isSoundOn{}", BoolText(after));
    ApplySound(after);
}

void SettingsPanel::SetMusicToggle() {
    SaveSystem::IsMusicOn(!SaveSystem::IsMusicOn());
    ApplyMusic(SaveSystem::IsMusicOn());
}

void SettingsPanel::SetVibrationToggle() {
    SaveSystem::IsVibrationOn(!SaveSystem::IsVibrationOn());
    ApplyVibration(SaveSystem::IsVibrationOn());
}

void SettingsPanel::ApplySound(bool on) {
    Animate(on, soundLineObj, soundToggleImageTrans, soundColorFadeImageList);
    SoundSettings::ApplySound(on);
}

void SettingsPanel::ApplyMusic(bool on) {
    Animate(on, musicLineObj, musicToggleImageTrans, musicColorFadeImageList);
    SoundSettings::ApplyMusic(on);
}

void SettingsPanel::ApplyVibration(bool on) {
    // Vibration has only its switch to update here; no SoundSettings call goes with it.
    Animate(on, vibrationLineObj, vibrationToggleImageTrans, vibrationColorFadeImageList);
}

void SettingsPanel::Animate(bool on, const Ref<SceneObject>& line, const Ref<RectTransform>& knob,
                            const std::vector<Ref<ui::Image>>& images) {
    for (const Ref<ui::Image>& image : images) {
        if (ui::Image* i = image.get()) {
            // Ends a tint still running from an earlier press, so two tweens do not drive the same
            // image's colour.
            tween::Kill(i);
            tween::Color(i, on ? OnColor() : OffColor(), toggleAnimationSpeed);
        }
    }
    RectTransform* k = knob.get();
    if (!k) {
        // Without a knob there is no move to wait for, so the "off" line switches at once.
        if (SceneObject* l = line.get()) l->SetActive(!on);
        return;
    }
    // A second press before the knob arrives takes over from the first move.
    tween::Kill(k);
    // The callback runs after this method has returned, when the line parameter may no longer be
    // valid, so it holds its own Ref.
    Ref<SceneObject> lineRef = line;
    // With the default values the knob goes to +0.66 for on or -0.66 for off, in half a second.
    tween::AnchorPosX(k, on ? toggleOffsetValue : -toggleOffsetValue, toggleAnimationSpeed)
        .OnComplete([lineRef, on] {
            // The line changes only when the knob has arrived: shown for off, hidden for on.
            if (SceneObject* l = lineRef.get()) l->SetActive(!on);
        });
}

PEEKARO_COMPONENT_TYPE(SettingsPanel, [](auto& t) {
    t.Field("panelObj", &SettingsPanel::panelObj)
        .Field("toggleOffsetValue", &SettingsPanel::toggleOffsetValue)
        .Field("toggleAnimationSpeed", &SettingsPanel::toggleAnimationSpeed)
        .Field("soundLineObj", &SettingsPanel::soundLineObj)
        .Field("soundToggleImageTrans", &SettingsPanel::soundToggleImageTrans)
        .Field("soundColorFadeImageList", &SettingsPanel::soundColorFadeImageList)
        .Field("musicLineObj", &SettingsPanel::musicLineObj)
        .Field("musicToggleImageTrans", &SettingsPanel::musicToggleImageTrans)
        .Field("musicColorFadeImageList", &SettingsPanel::musicColorFadeImageList)
        .Field("vibrationLineObj", &SettingsPanel::vibrationLineObj)
        .Field("vibrationToggleImageTrans", &SettingsPanel::vibrationToggleImageTrans)
        .Field("vibrationColorFadeImageList", &SettingsPanel::vibrationColorFadeImageList)
        .Operation("Open", &SettingsPanel::Open)
        .Operation("Close", &SettingsPanel::Close)
        .Operation("SetSoundToggle", &SettingsPanel::SetSoundToggle)
        .Operation("SetMusicToggle", &SettingsPanel::SetMusicToggle)
        .Operation("SetVibrationToggle", &SettingsPanel::SetVibrationToggle);
});

}  // namespace peekaro
