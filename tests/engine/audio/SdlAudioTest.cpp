#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "backends/sdl/SdlAudio.h"
#include "engine/audio/AudioClips.h"

namespace peekaro {
namespace {

// SDL's dummy driver consumes audio in real time without a sound card.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = SdlAudioDevice::Open(error);
        if (!device) GTEST_SKIP() << "SDL audio cannot start here: " << error;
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
    EXPECT_TRUE(device->IsActive(sfx));
    EXPECT_TRUE(device->IsActive(music));
    device->SetGroupGain(AudioGroup::Music, 0.0f);
    device->SetPaused(music, true);
    EXPECT_TRUE(device->IsActive(music));                         // paused counts as active
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the tick is 30 ms long
    device->Advance(0.3);
    EXPECT_FALSE(device->IsActive(sfx));
    EXPECT_TRUE(device->IsActive(music));
    EXPECT_LT(device->Position(music), 0.05);  // paused at once
    device->Stop(music);
    EXPECT_FALSE(device->IsActive(music));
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
