#pragma once
// The settings panel: switches for sound effects, music and vibration. Each flips its stored
// flag and animates its switch (knob travel, tint, the "off" line); sound and music also set
// their mixer group, +20 dB on and -80 dB off. Initialize applies the stored flags, which is
// what sets the mixer for the rest of the run.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace peekaro {

class SettingsPanel : public Component {
  public:
    const char* TypeName() const override { return "SettingsPanel"; }

    Ref<SceneObject> panelObj;
    // Travel of a knob to either side of centre, in anchored units of the switch art.
    float toggleOffsetValue = 0.66f;
    float toggleAnimationSpeed = 0.5f;  // seconds

    Ref<SceneObject> soundLineObj;
    Ref<RectTransform> soundToggleImageTrans;
    std::vector<Ref<ui::Image>> soundColorFadeImageList;
    Ref<SceneObject> musicLineObj;
    Ref<RectTransform> musicToggleImageTrans;
    std::vector<Ref<ui::Image>> musicColorFadeImageList;
    Ref<SceneObject> vibrationLineObj;
    Ref<RectTransform> vibrationToggleImageTrans;
    std::vector<Ref<ui::Image>> vibrationColorFadeImageList;

    Routine Initialize();
    void Open();
    void Close();
    void SetSoundToggle();
    void SetMusicToggle();
    void SetVibrationToggle();

    static Color OnColor() { return {0, 1, 0, 1}; }
    static Color OffColor() { return {0.5f, 0.5f, 0.5f, 1}; }

  private:
    void ApplySound(bool on);
    void ApplyMusic(bool on);
    void ApplyVibration(bool on);
    void Animate(bool on, const Ref<SceneObject>& line, const Ref<RectTransform>& knob,
                 const std::vector<Ref<ui::Image>>& images);
};

}  // namespace peekaro
