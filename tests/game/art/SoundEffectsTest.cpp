// The game's sound set: every named sound is audible, bounded and the same on every call, and
// the tune loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "game/art/SoundEffects.h"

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

}  // namespace
}  // namespace peekaro
