#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

TEST(Synth, EveryNamedSoundIsAudibleBoundedAndDeterministic) {
    struct Expect {
        const char* name;
        double minSeconds, maxSeconds;
    } sounds[] = {
        {"click", 0.01, 0.1}, {"pop", 0.05, 0.3},    {"chime", 0.3, 1.5}, {"whoosh", 0.2, 1.0},
        {"buzz", 0.1, 0.6},   {"fanfare", 0.8, 3.0}, {"coin", 0.1, 0.8},  {"unlock", 0.4, 1.5},
        {"tick", 0.01, 0.1},  {"theme", 8.0, 40.0},
    };
    for (const Expect& e : sounds) {
        SCOPED_TRACE(e.name);
        AudioClipPtr a = SynthesizeSound(e.name);
        AudioClipPtr b = SynthesizeSound(e.name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name(), e.name);
        EXPECT_EQ(a->frequency(), 44100);
        EXPECT_GE(a->length(), e.minSeconds);
        EXPECT_LE(a->length(), e.maxSeconds);
        EXPECT_GT(a->Peak(), 0.5f);
        EXPECT_LE(a->Peak(), 1.0f);
        EXPECT_EQ(a->samples(), b->samples());
        double energy = 0;
        for (float s : a->samples()) energy += s * s;
        EXPECT_GT(energy / a->samples().size(), 1e-4) << "too quiet on average";
        // Each effect fades out instead of stopping with a click.
        EXPECT_LT(std::fabs(a->samples().back()), 0.02f);
    }
}

TEST(Synth, ThemeLoopsWithoutASeamAndHasABassLine) {
    AudioClipPtr theme = SynthesizeSound("theme");
    ASSERT_TRUE(theme);
    EXPECT_NEAR(theme->length(), 16.0, 1e-3);  // 8 bars of 4 beats at 120 bpm
    const auto& s = theme->samples();
    // Across the loop point the wave moves no more than it does within the tune.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    EXPECT_LT(std::fabs(s.front()), 0.05f);
    // Low notes are present: the mean of 40-sample blocks (a crude low-pass) keeps energy.
    double low = 0;
    for (size_t i = 0; i + 40 <= s.size(); i += 40) {
        double m = 0;
        for (size_t k = 0; k < 40; ++k) m += s[i + k];
        low += (m / 40) * (m / 40);
    }
    EXPECT_GT(low / (s.size() / 40), 1e-3);
}

TEST(Synth, BufferWrapsTailsOfALoopAndClipsNothing) {
    synth::Buffer loop(1.0, true, 1000);
    synth::Note n;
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
    EXPECT_EQ(AudioClip::Create("x", 3, 44100, {0, 0, 0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 1, 10, {0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 2, 44100, {0, 0, 0}), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a whole number"));

    AudioClipPtr c = AudioClip::Create("ok", 2, 22050, {2.0f, -3.0f, std::nanf(""), 0.25f});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(c->frames(), 2u);
    EXPECT_NEAR(c->length(), 2.0 / 22050, 1e-9);

    const int16_t pcm[] = {0, 16384, -32768, 32767};
    AudioClipPtr i = AudioClip::FromInt16("pcm", 1, 44100, pcm, 4);
    ASSERT_TRUE(i);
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
    EXPECT_TRUE(AudioClips::Has("fanfare"));
    log::Capture capture;
    EXPECT_EQ(AudioClips::Get("kazoo"), nullptr);
    EXPECT_FALSE(AudioClips::Has("kazoo"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no sound is named \"kazoo\""));
    AudioClips::Clear();
}

}  // namespace
}  // namespace peekaro
