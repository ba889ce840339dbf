// The two sound banks, the stored sound switches they apply, vibration and CustomToggle,
// through real frames of a headless engine.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/save/SaveSystem.h"
#include "game/sound/AudioManager.h"
#include "game/sound/CustomToggle.h"
#include "game/sound/SoundBankBuilder.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSettings.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Gives a test its own preference store in a temporary directory and a headless engine with one
// scene. The engine is a member, so it already exists when the constructor body installs the store
// and creates the scene.
class SoundTest : public ::testing::Test {
  protected:
    SoundTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        scene = engine->scenes().CreateScene("Peekaro");
    }
    ~SoundTest() override {
        // Destroys the engine while the store is still installed. Left to the member destructors,
        // it would go after Prefs::Uninstall(), and components torn down with it would find no
        // preferences.
        engine.reset();
        Prefs::Uninstall();
    }

    // Builds a source on an object of its own. A null clip leaves the source without one, for the
    // tests where the bank has to supply it.
    AudioSource* Source(const char* name, const char* clip, AudioGroup group = AudioGroup::Sound) {
        SceneObject* o = scene->CreateObject(name);
        auto* source = o->AddComponent<AudioSource>();
        // With this off, isPlaying() turns true through a bank's call and not because the scene
        // started.
        source->playOnAwake = false;
        source->clip = clip ? AudioClips::Get(clip) : nullptr;
        source->outputGroup = group;
        return source;
    }
    void Step(int frames = 1) { engine->RunFrames(frames); }

    // Declared before the engine and so destroyed after it: the directory outlives what uses the
    // store file inside it.
    testing::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene* scene = nullptr;
};

// Builds a new engine, store and bank for each row, then compares the mixer levels with the row. A
// switch that is on, or was never stored, gives 20 dB and one that is off gives -80 dB, whichever
// bank reads it.
TEST_F(SoundTest, BanksApplyTheStoredSoundAndMusicSwitchesToTheMixer) {
    struct Case {
        const char* what;
        int soundStored;  // -1: never stored
        int musicStored;
        float soundDb;
        float musicDb;
        bool menuBank;
    };
    const Case cases[] = {
        {"first start, gameplay bank", -1, -1, 20, 20, false},
        {"first start, menu bank", -1, -1, 20, 20, true},
        {"sound off", 0, 1, -80, 20, false},
        {"music off", 1, 0, 20, -80, true},
        {"both off", 0, 0, -80, -80, false},
        {"a flag above 1 reads as on", 2, 7, 20, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine = std::make_unique<Engine>();
        // Swaps in an empty store, so a flag written for the previous row cannot answer for a row
        // that stores nothing.
        Prefs::Uninstall();
        testing::TempDir fresh;
        Prefs::Install(KeyValueStore::Open(fresh.path() / "peekaro.db"));
        if (c.soundStored >= 0) Prefs::SetInt("IsSoundOn", c.soundStored);
        if (c.musicStored >= 0) Prefs::SetInt("IsMusicOn", c.musicStored);
        // The mixer is shared and keeps the levels of the previous row. 0 is a level no row
        // expects, so a match below proves that the bank wrote it.
        AudioMixer::Get().SetFloat("Sound", 0);
        AudioMixer::Get().SetFloat("Music", 0);
        scene = engine->scenes().CreateScene("Scene");
        SceneObject* bank = scene->CreateObject("Sounds");
        if (c.menuBank)
            bank->AddComponent<AudioManager>();
        else
            bank->AddComponent<SoundManager>();
        // No frame has run since the bank was added: the levels must be in place as soon as
        // AddComponent returns.
        EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Sound), c.soundDb);
        EXPECT_EQ(AudioMixer::Get().decibels(AudioGroup::Music), c.musicDb);
        // Has force in the rows with soundStored -1, where reading the default must not create the
        // key. In the other rows the second operand is false and the check passes by itself.
        EXPECT_FALSE(Prefs::HasKey("IsSoundOn") && c.soundStored < 0) << "reading stores nothing";
        // Ends the bank before `fresh` leaves scope and takes the directory of its store with it.
        engine.reset();
    }
    engine = std::make_unique<Engine>();
}

// A bank takes the Instance slot if it is empty when the bank is created; a later bank does not
// push the holder out. The two bank types have separate slots.
TEST_F(SoundTest, InstanceIsTheFirstLiveBank) {
    auto* first = scene->CreateObject("A")->AddComponent<SoundManager>();
    auto* second = scene->CreateObject("B")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_NE(SoundManager::Instance.get(), second);
    auto* menu = scene->CreateObject("C")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance.get(), menu);
    Destroy(first->sceneObject());
    Destroy(menu->sceneObject());
    // Gives the destruction a frame to take effect before the slots are read.
    Step();
    // The slot is not handed on to `second`: it stays empty until `third` is created and takes it.
    EXPECT_FALSE(SoundManager::Instance) << "a destroyed bank reads as empty";
    EXPECT_FALSE(AudioManager::Instance);
    auto* third = scene->CreateObject("D")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), third);
}

// The first half calls the banks with their source fields unset. It has no expectations of its
// own: the point is that the calls return without touching a source.
TEST_F(SoundTest, EmptyFieldsPlayNothingAndSetOnesPlay) {
    auto* bank = scene->CreateObject("Sounds")->AddComponent<SoundManager>();
    auto* menu = scene->CreateObject("Menu sounds")->AddComponent<AudioManager>();
    bank->PlayAudioSource(bank->objectClickSFX);  // never set
    bank->StopAudio(bank->objectClickSFX);
    bank->PlayBackgrounddSound(AudioClips::Get("theme"), true);
    bank->StopBackgroundSound();
    // The flag picks a different source field, sfxAudioSource for false and coinCounterAudioSource
    // for true, so both unset paths are tried.
    bank->PlaySFX(AudioClips::Get("coin"), false);
    bank->PlaySFX(AudioClips::Get("coin"), true);
    menu->PlayAudio(menu->playSFX);
    menu->StopAudio(menu->playSFX);

    AudioSource* click = Source("Click", "click");
    bank->objectClickSFX = click;
    AudioSource* play = Source("Play", "chime");
    menu->playSFX = play;
    bank->PlayAudioSource(bank->objectClickSFX);
    menu->PlayAudio(menu->playSFX);
    Step();
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(play->isPlaying());
    // Stopping works at once, with no frame between the calls and the checks.
    bank->StopAudio(bank->objectClickSFX);
    menu->StopAudio(menu->playSFX);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_FALSE(play->isPlaying());

    // A destroyed source reads as unset.
    Destroy(click->sceneObject());
    Step();
    bank->PlayAudioSource(bank->objectClickSFX);
    // The field itself was not cleared by the test: the reference follows the life of the source
    // and turns empty with it.
    EXPECT_FALSE(bank->objectClickSFX);
}

// Checks what the bank changes on a source: background music and looping effects replace its clip
// and set its loop flag, while a one-shot leaves the clip alone.
TEST_F(SoundTest, BackgroundAndEffectSourcesTakeTheClipsTheyAreGiven) {
    auto* bank = scene->CreateObject("Sounds")->AddComponent<SoundManager>();
    bank->bgAudioSource = Source("Music", nullptr, AudioGroup::Music);
    // Starts with a clip of its own, so that a one-shot that overwrote it would show.
    bank->sfxAudioSource = Source("Effects", "click");
    bank->coinCounterAudioSource = Source("Counter", nullptr);

    const AudioClipPtr theme = AudioClips::Get("theme");
    bank->PlayBackgrounddSound(theme, true);
    EXPECT_EQ(bank->bgAudioSource->clip, theme);
    EXPECT_TRUE(bank->bgAudioSource->loop);
    EXPECT_TRUE(bank->bgAudioSource->isPlaying());
    // The source is still playing the looped theme here. The new call must also clear the loop
    // flag, or the fanfare would repeat.
    bank->PlayBackgrounddSound(AudioClips::Get("fanfare"), false);
    EXPECT_FALSE(bank->bgAudioSource->loop);
    bank->StopBackgroundSound();
    EXPECT_FALSE(bank->bgAudioSource->isPlaying());

    const AudioClipPtr effectsClip = bank->sfxAudioSource->clip;
    bank->PlaySFX(AudioClips::Get("coin"), false);
    EXPECT_TRUE(bank->sfxAudioSource->isPlaying()) << "a one-shot";
    EXPECT_EQ(bank->sfxAudioSource->clip, effectsClip) << "one-shots leave the source's clip";

    const AudioClipPtr tick = AudioClips::Get("tick");
    // With true the effect goes to the counter source, which takes the clip and repeats it,
    // instead of playing once over the effects source.
    bank->PlaySFX(tick, true);
    EXPECT_EQ(bank->coinCounterAudioSource->clip, tick);
    EXPECT_TRUE(bank->coinCounterAudioSource->loop);
    EXPECT_TRUE(bank->coinCounterAudioSource->isPlaying());
}

// Counts shake events to show that the returned value and the real shake agree: a refused call
// returns false and leaves the count where it was.
TEST_F(SoundTest, VibrationFollowsTheStoredSwitch) {
    int shakes = 0;
    const ListenerId id = Device::onScreenShake.AddListener([&](float) { ++shakes; });
    EXPECT_TRUE(SoundSettings::VibrateIfAllowed()) << "on by default";
    EXPECT_EQ(shakes, 1);
    // Despite its name this overload is a setter: it stores the switch that VibrateIfAllowed()
    // reads on its next call.
    SaveSystem::IsVibrationOn(false);
    EXPECT_FALSE(SoundSettings::VibrateIfAllowed());
    EXPECT_EQ(shakes, 1);
    SaveSystem::IsVibrationOn(true);
    EXPECT_TRUE(SoundSettings::VibrateIfAllowed());
    EXPECT_EQ(shakes, 2);
    // The event is static and the listener refers to the local `shakes`, so it must be removed
    // before the test returns.
    Device::onScreenShake.RemoveListener(id);
}

// Follows one move up and one down at about 60 frames a second. 1 + 15 + 16 = 32 frames are about
// 0.53 s, just past the half second a move takes.
TEST_F(SoundTest, CustomToggleMovesOverHalfASecondAndSwapsItsButtons) {
    SceneObject* mover = scene->CreateObject("Toggle");
    auto* toggle = mover->AddComponent<CustomToggle>();
    SceneObject* up = scene->CreateObject("Up");
    SceneObject* down = scene->CreateObject("Down");
    down->SetActive(false);
    SceneObject* moved = scene->CreateObject("Drawer");
    // An x other than 0 makes a move that resets the other coordinates visible.
    moved->transform()->SetPosition({2, -3, 0});
    toggle->popUpBtn = up;
    toggle->popDownBtn = down;
    toggle->objectToMove = moved;

    // The argument is the height to reach, not a distance: from -3 the drawer ends at 4, where an
    // offset of 4 would end at 1.
    toggle->OnPopUpBtnPressed(4.0f);
    Step();
    EXPECT_FALSE(up->activeSelf()) << "hidden as the move starts";
    EXPECT_FALSE(down->activeSelf());
    Step(15);  // about a quarter of a second
    const float halfway = moved->transform()->position().y;
    EXPECT_GT(halfway, -3.0f);
    EXPECT_LT(halfway, 4.0f);
    EXPECT_FALSE(down->activeSelf());
    // The opposite button appears once the move is over, so it was still hidden at the halfway
    // check.
    Step(16);
    EXPECT_FLOAT_EQ(moved->transform()->position().y, 4.0f);
    EXPECT_FLOAT_EQ(moved->transform()->position().x, 2.0f) << "only the height moves";
    EXPECT_TRUE(down->activeSelf());

    toggle->OnPopDownBtnPressed(-1.0f);
    Step();
    EXPECT_FALSE(down->activeSelf());
    Step(31);
    EXPECT_FLOAT_EQ(moved->transform()->position().y, -1.0f);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());

    // Without an object to move nothing changes.
    toggle->objectToMove.reset();
    toggle->OnPopUpBtnPressed(9.0f);
    // Longer than a whole move. Had one started, the up button would have been hidden in its first
    // frame and would still be hidden now.
    Step(40);
    EXPECT_TRUE(up->activeSelf());
}

// Checks that the two builders fill the listed source fields and register their banks as the
// instances.
TEST_F(SoundTest, BuiltBanksHaveEverySourceWithMusicOnTheMusicGroup) {
    AudioManager* menu = AddMenuSoundBank(*scene);
    SoundManager* game = AddGameplaySoundBank(*scene);
    EXPECT_EQ(AudioManager::Instance.get(), menu);
    EXPECT_EQ(SoundManager::Instance.get(), game);
    const Ref<AudioSource> menuSources[] = {
        menu->playSFX,         menu->bgMusicSFX,        menu->clickOnBottomOptionsSFX,
        menu->closeBackSFX,    menu->rewardPopUpSFX,    menu->optionsClickSFX,
        menu->soundOptionsSFX, menu->trophyUIAppearSFX, menu->homeSFX};
    for (const auto& s : menuSources) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->clip) << s->sceneObject()->name;
        EXPECT_FALSE(s->playOnAwake);
        // Compares two conditions for equality, so it fails both when the music source is outside
        // the music group and when another source is inside it.
        EXPECT_EQ(s->outputGroup == AudioGroup::Music, s.get() == menu->bgMusicSFX.get());
    }
    EXPECT_TRUE(menu->bgMusicSFX->loop);
    const Ref<AudioSource> gameSources[] = {game->bgAudioSource,
                                            game->gameplayScreenApearSFX,
                                            game->cameraZoomSFX,
                                            game->objectClickSFX,
                                            game->objectAddedInQueueSFX,
                                            game->wrongClickSFX,
                                            game->rewardPopUpSFX,
                                            game->powerUpClickSFX,
                                            game->instructionsPopUp,
                                            game->instructionsPopDown,
                                            game->playBtnSFX,
                                            game->closeBtnSFX,
                                            game->youWindAudioSource,
                                            game->confettiSoundSFX,
                                            game->uiPopUpSFX,
                                            game->sfxAudioSource,
                                            game->coinCounterAudioSource,
                                            game->uiPopDownSFX,
                                            game->bottomScrollerPopUpDownSFX,
                                            game->optionsClickSFX};
    for (const auto& s : gameSources) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->outputGroup == AudioGroup::Music, s.get() == game->bgAudioSource.get())
            << s->sceneObject()->name;
    }
    // Leaves time for a source that plays on awake to start, which the next line would catch.
    Step(2);
    EXPECT_FALSE(game->bgAudioSource->isPlaying()) << "nothing plays until asked";
    game->PlayAudioSource(game->wrongClickSFX);
    EXPECT_TRUE(game->wrongClickSFX->isPlaying());
}

}  // namespace
}  // namespace peekaro
