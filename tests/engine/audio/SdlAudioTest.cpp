#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "backends/sdl/SdlAudio.h"
#include "engine/audio/AudioClips.h"

namespace peekaro {
namespace {

// The channels SDL_mixer reports as finished, in order. Its callback runs on the audio thread
// (or inside Mix_HaltChannel), so the test waits on it instead of on the clock.
struct FinishedChannels {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> channels;

    static FinishedChannels& Get() {
        static FinishedChannels finished;
        return finished;
    }
    static void SDLCALL OnFinished(int channel) {
        FinishedChannels& f = Get();
        {
            std::lock_guard lock(f.mutex);
            f.channels.push_back(channel);
        }
        f.changed.notify_all();
    }
    // The first finished channel, or -1 when none finished within the bound (which only a stuck
    // audio thread reaches).
    int WaitForFirst() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(30), [&] { return !channels.empty(); });
        return channels.empty() ? -1 : channels.front();
    }
    std::vector<int> Snapshot() {
        std::lock_guard lock(mutex);
        return channels;
    }
};

// SDL's dummy driver consumes audio in real time without a sound card; the tests hold no
// expectation about how far it got, only about what it reported.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = SdlAudioDevice::Open(error);
        if (!device) GTEST_SKIP() << "SDL audio cannot start here: " << error;
        {
            std::lock_guard lock(FinishedChannels::Get().mutex);
            FinishedChannels::Get().channels.clear();
        }
        Mix_ChannelFinished(&FinishedChannels::OnFinished);
    }
    void TearDown() override {
        if (device) Mix_ChannelFinished(nullptr);
        device.reset();
    }
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioTest, VoicesPlayOnGroupChannelsAndEnd) {
    AudioClipPtr tick = AudioClips::Get("tick");
    AudioClipPtr theme = AudioClips::Get("theme");
    VoiceId sfx = device->Start({tick, AudioGroup::Sound, 1.0f, false, false});
    VoiceId music = device->Start({theme, AudioGroup::Music, 0.5f, true, false});
    ASSERT_NE(sfx, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(device->IsActive(music));  // it loops, so it never ends by itself
    device->SetGroupGain(AudioGroup::Music, 0.0f);
    device->SetPaused(music, true);
    EXPECT_TRUE(device->IsActive(music));  // paused counts as active
    const double pausedAt = device->Position(music);

    // The tick (30 ms) is the only voice that can end by itself.
    const int finished = FinishedChannels::Get().WaitForFirst();
    ASSERT_GE(finished, 0) << "the tick never finished";
    EXPECT_LT(finished, SdlAudioDevice::kSoundChannels) << "the tick played outside its group";
    device->Advance(0.03);
    EXPECT_FALSE(device->IsActive(sfx));
    EXPECT_TRUE(device->IsActive(music));
    EXPECT_EQ(device->Position(music), pausedAt);  // a paused voice's clock stands still

    device->Stop(music);
    EXPECT_FALSE(device->IsActive(music));
    const std::vector<int> channels = FinishedChannels::Get().Snapshot();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_GE(channels[1], SdlAudioDevice::kSoundChannels) << "the music played outside its group";
}

TEST_F(SdlAudioTest, AFullGroupGivesWayToTheNewestVoice) {
    AudioClipPtr theme = AudioClips::Get("theme");
    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlAudioDevice::kSoundChannels + 2; ++i)
        voices.push_back(device->Start({theme, AudioGroup::Sound, 0.1f, false, false}));
    for (VoiceId v : voices) EXPECT_NE(v, 0u);
    EXPECT_FALSE(device->IsActive(voices[0]));
    EXPECT_FALSE(device->IsActive(voices[1]));
    EXPECT_TRUE(device->IsActive(voices.back()));
    // The music group kept its channels.
    EXPECT_NE(device->Start({theme, AudioGroup::Music, 0.1f, true, false}), 0u);
}

}  // namespace
}  // namespace peekaro
