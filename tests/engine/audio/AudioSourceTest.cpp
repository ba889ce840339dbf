/*
 * Drives AudioSource components against a null device that records starts and tracks active
 * voices, so no sound hardware is needed. Each test builds sources through the fixture, changes
 * them, then runs engine frames of 0.1 s to move playback on. Silent clips of exactly 0.5 s and 1
 * s make every end time predictable. Listener pause is static state shared by all tests, which is
 * why the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

using Names = std::vector<std::string>;

// A clip of `seconds` of silence, so timings are exact.
AudioClipPtr Silence(const std::string& name, double seconds) {
    return AudioClip::Create(name, 1, 8000,
                             std::vector<float>(static_cast<size_t>(seconds * 8000)));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, and the scene initializer below calls into the
    // engine, so the engine must stay first.
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Audio");
    NullAudioDevice* device = nullptr;
    AudioClipPtr half = Silence("half", 0.5);
    AudioClipPtr second = Silence("second", 1.0);

    AudioSourceTest() {
        // The flag is static and would outlast a test that ended while paused.
        AudioListener::pause = false;
        auto owned = std::make_unique<NullAudioDevice>();
        device = owned.get();
        AudioSystem::Get().SetDevice(std::move(owned));
    }
    ~AudioSourceTest() override { AudioListener::pause = false; }

    // The component is added before its clip and flags are set, so whatever runs on enabling still
    // sees the defaults. A test of playOnAwake therefore has to disable and enable the source
    // again.
    AudioSource* Source(const std::string& name, AudioClipPtr clip, bool playOnAwake = false) {
        SceneObject* o = scene->CreateObject(name);
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::move(clip);
        return s;
    }
    // Frames of 0.1 s, which the clips divide evenly.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 10 + 0.5), 0.1f); }
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthThenStops) {
    AudioSource* s = Source("sfx", half);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->playedClipNames(), (Names{"half"}));
    // Three frames reach 0.3 s. The two frames further down bring the total to 0.5 s, exactly the
    // clip's length, so the voice has ended.
    Seconds(0.3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    Seconds(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->activeClipNames().empty());
}

TEST_F(AudioSourceTest, LoopingWrapsAndStopEndsIt) {
    AudioSource* s = Source("music", second);
    s->loop = true;
    s->outputGroup = AudioGroup::Music;
    s->Play();
    // 25 frames over a 1 s clip make two full laps plus 0.5 s, which is the position expected
    // below.
    Seconds(2.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    ASSERT_EQ(device->playLog().size(), 1u);  // one start, not one per lap
    EXPECT_TRUE(device->playLog()[0].loop);
    EXPECT_EQ(device->playLog()[0].group, AudioGroup::Music);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Running on after Stop shows that looping does not bring the voice back.
    Seconds(0.5);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsButOneShotsOverlap) {
    AudioSource* s = Source("sfx", second);
    s->Play();
    Seconds(0.5);
    s->Play();  // restarts the clip
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
    s->PlayOneShot(half, 0.5f);
    s->PlayOneShot(half);
    // "second" is listed once although Play was called twice: the restart replaced its voice,
    // while each one-shot got its own.
    EXPECT_EQ(device->activeClipNames(), (Names{"second", "half", "half"}));
    // Entries 0 and 1 are the two Play calls, so index 2 is the one-shot started with a volume
    // scale of 0.5.
    EXPECT_EQ(device->playLog()[2].gain, 0.5f);
    // Both 0.5 s one-shots run out here, while the restarted 1 s clip is only halfway.
    Seconds(0.5);
    EXPECT_EQ(device->activeClipNames(), (Names{"second"}));
    s->Stop();
    s->PlayOneShot(half);
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    s->Stop();                    // and Stop ends it too
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->activeClipNames().empty());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceOverFrames) {
    AudioSource* a = Source("a", second);
    AudioSource* b = Source("b", second);
    AudioSource* ui = Source("ui", second);
    ui->ignoreListenerPause = true;
    a->Play();
    b->Play();
    ui->Play();
    Seconds(0.2);
    AudioListener::pause = true;
    // The ui source has now had 1.2 s of running time, past its 1 s clip. The other two stay near
    // 0.2 s.
    Seconds(1.0);
    EXPECT_TRUE(a->isPlaying());           // paused, still playing
    EXPECT_NEAR(a->time(), 0.2f, 0.101f);  // at most the frame that saw the pause moved on
    EXPECT_FALSE(ui->isPlaying());         // it ignored the pause and has ended
    b->PlayOneShot(half);                  // started during the pause: waits too
    Seconds(1.0);
    EXPECT_TRUE(b->isPlaying());
    AudioListener::pause = false;
    // Source a resumes between 0.2 s and about 0.3 s, so 0.6 s more leaves it short of its 1 s
    // end. The following 0.3 s carries it past, and b's clip and one-shot finish as well.
    Seconds(0.6);
    EXPECT_TRUE(a->isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseOfOneSource) {
    AudioSource* s = Source("sfx", second);
    s->Play();
    Seconds(0.3);
    s->Pause();
    // Pausing one source makes isPlaying false, unlike the listener pause, under which a held
    // source still reports playing.
    EXPECT_FALSE(s->isPlaying());
    Seconds(1.0);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 0.3 s before the pause plus 0.7 s now is the full second; the paused second did not count.
    Seconds(0.7);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheDeviceNextFrame) {
    // -6.0206 dB is a linear gain of 0.5. With a source volume of 0.5 the voice starts at 0.5 *
    // 0.5 = 0.25.
    AudioMixer::Get().SetFloat("Sound", -6.0206f);
    AudioSource* s = Source("sfx", second);
    s->volume = 0.5f;
    s->Play();
    // The fixture installs a new device for each test, and its first voice gets id 1.
    const VoiceId voice = 1;
    EXPECT_NEAR(device->EffectiveGain(voice), 0.25f, 1e-4f);
    s->volume = 2.0f;  // clamped to 1
    // A volume change reaches a running voice only when a frame runs. The clamped volume 1 times
    // the group's 0.5 gives 0.5.
    Seconds(0.1);
    EXPECT_NEAR(device->EffectiveGain(voice), 0.5f, 1e-4f);
    s->mute = true;
    Seconds(0.1);
    EXPECT_EQ(device->EffectiveGain(voice), 0.0f);
    // Mute silences the voice but does not end it, so the clip keeps its place in time.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableStops) {
    AudioSource* s = Source("bg", nullptr);
    // Disabling first lets the clip and playOnAwake be in place before the enable that is meant to
    // start playback.
    s->SetEnabled(false);
    s->clip = second;
    s->playOnAwake = true;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    // Deactivating the object, not the component, must stop the voice too.
    s->sceneObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->activeClipNames().empty());

    log::Capture capture;
    s->Play();  // inactive: refused
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot play while disabled"));
    // The one entry is from the earlier enable; the refused Play never reached the device.
    EXPECT_EQ(device->playLog().size(), 1u);
    s->sceneObject()->SetActive(true);  // plays on enable again
    EXPECT_EQ(device->playedClipNames(), (Names{"second", "second"}));
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
    AudioSource* s = Source("empty", nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Capture begins after Play, so the warning checked below can only come from PlayOneShot.
    log::Capture capture;
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "null clip"));
    EXPECT_TRUE(device->playLog().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsVoices) {
    AudioSource* s = Source("sfx", second);
    // A looping voice cannot run out by itself, so its absence after the next frame is due to the
    // destruction.
    s->loop = true;
    s->Play();
    Destroy(s->sceneObject());
    Seconds(0.1);
    EXPECT_TRUE(device->activeClipNames().empty());
    // More frames run with the source gone, to show that updating the audio no longer depends on
    // it.
    Seconds(0.2);
}

TEST_F(AudioSourceTest, ReplacingTheDeviceDropsTheOldVoices) {
    AudioSource* s = Source("music", second);
    s->loop = true;
    s->Play();
    auto fresh = std::make_unique<NullAudioDevice>();
    NullAudioDevice* next = fresh.get();
    AudioSystem::Get().SetDevice(std::move(fresh));
    // The fixture's pointer referred to the replaced device, so it is moved to the new one.
    device = next;
    EXPECT_FALSE(s->isPlaying());
    AudioSource* other = Source("other", half);
    other->Play();  // gets the new device's first id, which must not look like the old voice
    EXPECT_FALSE(s->isPlaying());
    // The source can start again on the new device. The log there reads "half" then "second", with
    // nothing carried over from the old device.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(next->playedClipNames(), (Names{"half", "second"}));
}

TEST_F(AudioSourceTest, ClipsByNameFromTheCache) {
    AudioSource* s = Source("sfx", AudioClips::Get("chime"));
    s->Play();
    s->PlayOneShot(AudioClips::Get("coin"));
    EXPECT_EQ(device->playedClipNames(), (Names{"chime", "coin"}));
    EXPECT_EQ(AudioClips::Get("chime"), AudioClips::Get("chime"));  // made once
}

}  // namespace
}  // namespace peekaro
