/*
 * Covers sound data from synthesis to lookup by name: mixing notes into a buffer, building checked
 * clips from samples, and caching clips. Clip creation reports bad input with a null pointer and a
 * log entry, while out-of-range samples are repaired. The clip cache is shared by the whole
 * program, so its test clears it at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

TEST(Synth, BufferWrapsTailsOfALoopAndClipsNothing) {
    synth::Buffer loop(1.0, true, 1000);
    synth::Note n;
    // At 1000 samples per second the note covers indexes 900 to 1199. The last 200 wrap to 0 to
    // 199, so index 100 has sound and 500 has none.
    n.start = 0.9;
    n.duration = 0.3;  // rings 0.2 s past the end
    n.envelope = {0, 0, 1, 0};
    n.wave = synth::Wave::Square;
    n.frequency = 10;
    n.amplitude = 3.0f;
    loop.Add(n);
    EXPECT_NE(loop.samples()[100], 0.0f);  // the wrapped tail
    EXPECT_EQ(loop.samples()[500], 0.0f);
    loop.Normalize(0.9f);
    float peak = 0;
    for (float s : loop.samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-6f);

    synth::Buffer once(1.0, false, 1000);
    once.Add(n);
    EXPECT_EQ(once.samples()[100], 0.0f);  // a one-off sound just ends
}

TEST(AudioClip, RefusesBadShapesAndCleansSamples) {
    log::Capture capture;
    // Refused in turn are three channels, a rate of 10, and three samples that cannot fill whole
    // stereo frames.
    EXPECT_EQ(AudioClip::Create("x", 3, 44100, {0, 0, 0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 1, 10, {0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 2, 44100, {0, 0, 0}), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a whole number"));

    AudioClipPtr c = AudioClip::Create("ok", 2, 22050, {2.0f, -3.0f, std::nanf(""), 0.25f});
    ASSERT_TRUE(c);
    // Samples beyond full scale are clamped to -1 or 1 and NaN becomes 0. Four stereo samples make
    // two frames.
    EXPECT_EQ(c->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(c->frames(), 2u);
    EXPECT_NEAR(c->length(), 2.0 / 22050, 1e-9);

    const int16_t pcm[] = {0, 16384, -32768, 32767};
    AudioClipPtr i = AudioClip::FromInt16("pcm", 1, 44100, pcm, 4);
    ASSERT_TRUE(i);
    // Division by 32768 maps 16384 to 0.5 and -32768 to exactly -1.
    EXPECT_EQ(i->samples()[1], 0.5f);
    EXPECT_EQ(i->samples()[2], -1.0f);
    EXPECT_NEAR(i->Peak(), 1.0f, 1e-4f);
}

TEST(AudioClips, CachesRegistersAndReportsUnknownNames) {
    AudioClips::Clear();
    AudioClipPtr a = AudioClips::Get("pop");
    EXPECT_EQ(AudioClips::Get("pop"), a);
    AudioClips::Register(AudioClip::Create("pop", 1, 44100, {0.1f}));  // replaces
    EXPECT_NE(AudioClips::Get("pop"), a);
    // Known without having been fetched since the Clear above.
    EXPECT_TRUE(AudioClips::Has("fanfare"));
    log::Capture capture;
    EXPECT_EQ(AudioClips::Get("kazoo"), nullptr);
    EXPECT_FALSE(AudioClips::Has("kazoo"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no sound is named \"kazoo\""));
    AudioClips::Clear();
}

}  // namespace
}  // namespace peekaro
