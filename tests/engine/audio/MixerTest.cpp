/*
 * Checks how mixer volumes in decibels become linear gains and how those gains reach the audio
 * device. The mixer keeps the decibel value it was given, while the device receives the converted
 * gain, held between 0 and 1. Setting a parameter updates the current device at once, and a device
 * installed later is brought up to the stored values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

// The curve is 10^(dB / 20), so -20 dB gives 0.1. It is cut to exact silence at -80 dB, where the
// formula alone would still give 0.0001.
TEST(AudioMixer, DecibelsMapToLinearGain) {
    struct Case {
        float decibels;
        float gain;
    } cases[] = {
        {0.0f, 1.0f},
        {-6.0206f, 0.5f},
        {-20.0f, 0.1f},
        {-40.0f, 0.01f},
        {-3.0103f, 0.7071f},
        {-79.9f, 1.0116e-4f},
        {-80.0f, 0.0f},
        {-200.0f, 0.0f},
        {20.0f, 1.0f},
        {6.0f, 1.0f},  // above unity stays at unity
        {-std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The margin is 0.1% of the expected gain plus 1e-7, so an expected 0 leaves no room for a
        // small leftover gain.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
    }
}

TEST(AudioMixer, ExposesSoundAndMusicAndReachesTheDevice) {
    Engine engine;
    auto* device = new NullAudioDevice();
    AudioSystem::Get().SetDevice(std::unique_ptr<AudioDevice>(device));
    AudioMixer& mixer = AudioMixer::Get();
    // Starting at 1 proves that GetFloat wrote the 0 checked below.
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("Sound", db));
    EXPECT_EQ(db, 0.0f);

    EXPECT_TRUE(mixer.SetFloat("Sound", 20.0f));
    EXPECT_TRUE(mixer.SetFloat("Music", -80.0f));
    ASSERT_TRUE(mixer.GetFloat("Sound", db));
    EXPECT_EQ(db, 20.0f);  // reads back what was set
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(device->groupGain(AudioGroup::Sound), 1.0f);
    EXPECT_EQ(device->groupGain(AudioGroup::Music), 0.0f);
    mixer.SetFloat("Music", -6.0206f);
    EXPECT_NEAR(device->groupGain(AudioGroup::Music), 0.5f, 1e-4f);

    log::Capture capture;
    EXPECT_FALSE(mixer.SetFloat("Voice", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Voice", db));
    // NaN is refused even for a known name, and the earlier 20 dB stays.
    EXPECT_FALSE(mixer.SetFloat("Sound", std::nanf("")));
    ASSERT_TRUE(mixer.GetFloat("Sound", db));
    EXPECT_EQ(db, 20.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no exposed parameter \"Voice\""));
}

TEST(AudioMixer, ANewDeviceStartsWithTheMixersVolumes) {
    Engine engine;
    // Set before the device exists, so the gain below must come from installing the device.
    AudioMixer::Get().SetFloat("Sound", -20.0f);
    auto* device = new NullAudioDevice();
    AudioSystem::Get().SetDevice(std::unique_ptr<AudioDevice>(device));
    EXPECT_NEAR(device->groupGain(AudioGroup::Sound), 0.1f, 1e-5f);
    EXPECT_EQ(device->groupGain(AudioGroup::Music), 1.0f);
}

}  // namespace
}  // namespace peekaro
