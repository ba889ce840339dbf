// The settings switches: first launch, switching each flag, the knob, tint and line over the
// animation, the mixer groups and the sound log lines.

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/SettingsPanel.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundSettings.h"

namespace peekaro::testing {
namespace {

class SettingsTest : public MenuTest {
  protected:
    // The parts of one switch that ExpectSwitch looks at. The array index stands for the setting:
    // 0 sound, 1 music, 2 vibration.
    struct Switch {
        SceneObject* line;
        RectTransform* knob;
        ui::Image* track;
        ui::Image* icon;
    };
    SettingsTest() {
        panelObject = Element("Settings", canvas, {0, 0}, {1080, 1920})->sceneObject();
        settings = menu->CreateObject("Settings panel")->AddComponent<SettingsPanel>();
        settings->panelObj = panelObject;
        for (int i = 0; i < 3; ++i) {
            Switch s;
            s.line = Element("Line", panelObject->transform(), {0, 0}, {10, 10})->sceneObject();
            s.line->SetActive(i == 1);  // whatever the scene left
            s.knob = Element("Knob", panelObject->transform(), {0, 0}, {40, 40});
            // The track image sits on the knob's own object, so here one object carries both the
            // movement and the tint.
            s.track = s.knob->sceneObject()->AddComponent<ui::Image>();
            s.icon = Element("Icon", panelObject->transform(), {0, 0}, {40, 40})
                         ->sceneObject()
                         ->AddComponent<ui::Image>();
            switches[i] = s;
        }
        settings->soundLineObj = switches[0].line;
        settings->soundToggleImageTrans = switches[0].knob;
        settings->soundColorFadeImageList = {switches[0].track, switches[0].icon};
        settings->musicLineObj = switches[1].line;
        settings->musicToggleImageTrans = switches[1].knob;
        settings->musicColorFadeImageList = {switches[1].track, switches[1].icon};
        settings->vibrationLineObj = switches[2].line;
        settings->vibrationToggleImageTrans = switches[2].knob;
        settings->vibrationColorFadeImageList = {switches[2].track, switches[2].icon};
        // Zero is neither the 20 decibels of an open group nor the -80 of a silent one, so either
        // value found later was set by the panel.
        AudioMixer::Get().SetFloat("Sound", 0);
        AudioMixer::Get().SetFloat("Music", 0);
    }
    // Runs the panel's routine up to its first wait, on a separate object because the routine
    // switches the panel object off. The caller steps the frames for the rest. A flag that should
    // not have its default must be stored before this.
    void Initialize() {
        Step();
        menu->CreateObject("Runner")->AddComponent<Starter>()->StartRoutine(settings->Initialize());
    }
    // Describes a switch at rest: on is x 0.66 with the line hidden, off is x -0.66 with the line
    // shown. Knob and tint get there by animation, hence the small tolerances, and the check holds
    // only once the animation has ended, which takes up to 31 frames here.
    void ExpectSwitch(int i, bool on) {
        SCOPED_TRACE("switch " + std::to_string(i));
        const Switch& s = switches[i];
        EXPECT_NEAR(s.knob->anchoredPosition().x, on ? 0.66f : -0.66f, 1e-5f);
        EXPECT_EQ(s.line->activeSelf(), !on);
        const Color want = on ? SettingsPanel::OnColor() : SettingsPanel::OffColor();
        for (ui::Image* image : {s.track, s.icon}) {
            EXPECT_NEAR(image->color.r, want.r, 1e-4f);
            EXPECT_NEAR(image->color.g, want.g, 1e-4f);
            EXPECT_NEAR(image->color.b, want.b, 1e-4f);
            EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
        }
    }

    SceneObject* panelObject = nullptr;
    SettingsPanel* settings = nullptr;
    Switch switches[3];
};

TEST_F(SettingsTest, FirstLaunchHasEverySwitchOnAndBothGroupsAt20Decibels) {
    Initialize();
    EXPECT_FALSE(panelObject->activeSelf());
    Step(35);
    for (int i = 0; i < 3; ++i) ExpectSwitch(i, true);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), 20.0f);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), 20.0f);
    // The flags read as on through their default, and showing them must not write that default
    // into the store.
    EXPECT_FALSE(Prefs::HasKey("IsSoundOn")) << "applying stores nothing";
}

TEST_F(SettingsTest, SwitchingSoundOffMovesOnlyItsSwitchAndSilencesTheSoundGroup) {
    Initialize();
    Step(35);
    log::Capture logs;
    settings->SetSoundToggle();
    // Two log lines frame the change, the old value and then the new one, with the value joined
    // directly to the name.
    EXPECT_TRUE(logs.Contains("Before isSoundOnTrue"));
    EXPECT_TRUE(logs.Contains("After isSoundOnFalse"));
    // The flag and the mixer change inside the call, before a frame has run. Only the look of the
    // switch takes time.
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", -1), 0);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), -80.0f);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), 20.0f);
    Step(15);  // a quarter of a second: on its way, the line not yet shown
    // Halfway, the knob must lie strictly between its two ends, which shows that it slides and
    // does not jump.
    EXPECT_GT(switches[0].knob->anchoredPosition().x, -0.66f);
    EXPECT_LT(switches[0].knob->anchoredPosition().x, 0.66f);
    EXPECT_FALSE(switches[0].line->activeSelf());
    // Together with the 15 frames above this makes 31, just over half a second, and the animation
    // is complete.
    Step(16);
    ExpectSwitch(0, false);
    ExpectSwitch(1, true);
    ExpectSwitch(2, true);

    settings->SetSoundToggle();
    // The capture still holds the lines of the first switch, but those were "Before" with True and
    // "After" with False, so these two texts can only come from the second.
    EXPECT_TRUE(logs.Contains("Before isSoundOnFalse"));
    EXPECT_TRUE(logs.Contains("After isSoundOnTrue"));
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), 20.0f);
    Step(31);
    ExpectSwitch(0, true);
}

TEST_F(SettingsTest, MusicAndVibrationSwitchesFlipTheirFlags) {
    // Stored before Initialize, so the panel has to pick up an off switch and a silent group from
    // the store.
    SaveSystem::IsMusicOn(false);
    Initialize();
    Step(31);
    ExpectSwitch(1, false);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), -80.0f);
    // Opened after Initialize, so the check on the log below covers just the two switches that
    // follow.
    log::Capture logs;
    settings->SetMusicToggle();
    // Both switches are flipped in the same frame, so their animations run side by side and must
    // not disturb each other.
    settings->SetVibrationToggle();
    Step(31);
    EXPECT_EQ(Prefs::GetInt("IsMusicOn", -1), 1);
    // Vibration had no stored value and counted as on, so its first flip writes 0, while music
    // goes from 0 to 1.
    EXPECT_EQ(Prefs::GetInt("IsVibrationOn", -1), 0);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), 20.0f);
    EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), 20.0f);
    ExpectSwitch(1, true);
    ExpectSwitch(2, false);
    EXPECT_FALSE(logs.Contains("isSoundOn")) << "only the sound switch logs";
    EXPECT_FALSE(SoundSettings::VibrateIfAllowed()) << "misses no longer vibrate";
}

}  // namespace
}  // namespace peekaro::testing
