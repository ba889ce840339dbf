/*
 * Builds each of the game's sounds from scratch by adding notes to a buffer of fixed length,
 * levelling the result and turning it into a clip. SynthesizeSound picks the builder by name; the
 * short effects share Tone and Finish, while the theme layers melody, bass, arpeggio and hi-hat on
 * one time grid and does its own levelling. Nothing is kept between calls except the list of
 * names, so asking for a sound again synthesises it again.
 */
#include "game/art/SoundEffects.h"

#include "engine/audio/Synth.h"

namespace peekaro {
namespace {

using synth::Buffer;
using synth::Envelope;
using synth::MidiToFrequency;
using synth::Note;
using synth::Wave;

constexpr float kPeak = 0.9f;

// Fills in the fields that the sounds here share. Anything else, such as lowPass or duty, keeps
// the default of Note, and callers change it before passing the note to Add.
Note Tone(Wave wave, double start, double duration, float frequency, float amplitude,
          Envelope envelope, float endFrequency = 0) {
    Note n;
    n.wave = wave;
    n.start = start;
    n.duration = duration;
    n.frequency = frequency;
    n.endFrequency = endFrequency;
    n.amplitude = amplitude;
    n.envelope = envelope;
    return n;
}

// Levels the whole mix at the end, so the amplitudes inside an effect matter as proportions
// between its notes.
AudioClipPtr Finish(Buffer& b, const char* name) {
    b.Normalize(kPeak);
    return b.ToClip(name);
}

AudioClipPtr Click() {
    Buffer b(0.04, false);
    b.Add(Tone(Wave::Triangle, 0, 0.035, 1800, 0.8f, {0.001f, 0.01f, 0.3f, 0.02f}, 900));
    Note n = Tone(Wave::Noise, 0, 0.012, 0, 0.3f, {0.0005f, 0.004f, 0.2f, 0.006f});
    n.lowPass = 6000;
    b.Add(n);
    return Finish(b, "click");
}

AudioClipPtr Pop() {
    Buffer b(0.12, false);
    b.Add(Tone(Wave::Sine, 0, 0.11, 900, 0.9f, {0.002f, 0.03f, 0.5f, 0.06f}, 260));
    b.Add(Tone(Wave::Triangle, 0, 0.05, 1800, 0.2f, {0.001f, 0.01f, 0.4f, 0.03f}, 500));
    return Finish(b, "pop");
}

AudioClipPtr Chime() {
    Buffer b(0.9, false);
    const Envelope bell{0.002f, 0.15f, 0.35f, 0.6f};
    // The second strike starts at 0.09 s and its longest partial lasts 0.8 s, so it ends at 0.89
    // s, just inside the 0.9 s buffer. Lengthening either means lengthening the buffer too.
    for (auto [start, midi] : {std::pair{0.0, 88}, std::pair{0.09, 95}}) {  // E6, B6
        float f = MidiToFrequency(midi);
        b.Add(Tone(Wave::Sine, start, 0.8, f, 0.6f, bell));
        b.Add(Tone(Wave::Sine, start, 0.5, f * 2.0f, 0.18f, bell));
        // 3.01 instead of 3 keeps this partial slightly off the harmonic series, which gives a
        // more metallic ring.
        b.Add(Tone(Wave::Sine, start, 0.3, f * 3.01f, 0.08f, bell));
    }
    return Finish(b, "chime");
}

AudioClipPtr Whoosh() {
    Buffer b(0.45, false);
    Note n = Tone(Wave::Noise, 0, 0.45, 0, 0.9f, {0.18f, 0.1f, 0.6f, 0.17f});
    // The filter opens from 400 to 3500 while the quiet sine below rises from 180 to 420, so the
    // noise seems to rush past.
    n.lowPass = 400;
    n.endLowPass = 3500;
    b.Add(n);
    b.Add(Tone(Wave::Sine, 0, 0.45, 180, 0.15f, {0.15f, 0.1f, 0.5f, 0.2f}, 420));
    return Finish(b, "whoosh");
}

AudioClipPtr Buzz() {
    Buffer b(0.32, false);
    const Envelope e{0.005f, 0.05f, 0.8f, 0.08f};
    // The two voices are slightly out of tune, 6.5 Hz apart at the start (116.5 - 110) and 5 Hz at
    // the end (103 - 98), and this beating makes the buzz rough.
    b.Add(Tone(Wave::Square, 0, 0.3, 110, 0.5f, e, 98));
    b.Add(Tone(Wave::Saw, 0, 0.3, 116.5f, 0.35f, e, 103));
    return Finish(b, "buzz");
}

AudioClipPtr Fanfare() {
    Buffer b(1.6, false);
    const Envelope brass{0.01f, 0.08f, 0.75f, 0.08f};
    // Three short notes 0.15 s apart leave a gap of 0.01 s each; the last starts at 0.45 s and
    // ends at 1.55 s, within the 1.6 s buffer.
    struct Step {
        double start, duration;
        int midi;
    } steps[] = {{0.0, 0.14, 72}, {0.15, 0.14, 76}, {0.30, 0.14, 79}, {0.45, 1.1, 84}};
    for (const Step& s : steps) {
        float f = MidiToFrequency(s.midi);
        b.Add(Tone(Wave::Square, s.start, s.duration, f, 0.25f, brass));
        b.Add(Tone(Wave::Triangle, s.start, s.duration, f, 0.5f, brass));
    }
    // The held chord under the last note.
    for (int midi : {60, 64, 67})
        b.Add(Tone(Wave::Triangle, 0.45, 1.1, MidiToFrequency(midi), 0.22f, brass));
    return Finish(b, "fanfare");
}

AudioClipPtr Coin() {
    Buffer b(0.4, false);
    const Envelope e{0.002f, 0.05f, 0.6f, 0.2f};
    // Ends at 0.07 s, exactly where the second note begins, so the pitch jumps without a pause.
    b.Add(Tone(Wave::Square, 0, 0.07, MidiToFrequency(83), 0.4f, {0.002f, 0.02f, 0.8f, 0.01f}));
    b.Add(Tone(Wave::Square, 0.07, 0.32, MidiToFrequency(88), 0.4f, e));  // B5 then E6
    return Finish(b, "coin");
}

AudioClipPtr Unlock() {
    Buffer b(1.0, false);
    b.Add(Tone(Wave::Triangle, 0, 0.35, 300, 0.5f, {0.02f, 0.1f, 0.7f, 0.1f}, 900));
    const Envelope bell{0.002f, 0.12f, 0.4f, 0.45f};
    // The first bell starts at 0.3 s, while the rising sweep still sounds until 0.35 s. The last
    // ends at 0.5 + 0.5 = 1.0 s, the full buffer length.
    for (auto [start, midi] : {std::pair{0.3, 79}, std::pair{0.4, 84}, std::pair{0.5, 88}}) {
        b.Add(Tone(Wave::Sine, start, 0.5, MidiToFrequency(midi), 0.45f, bell));
        b.Add(Tone(Wave::Sine, start, 0.3, MidiToFrequency(midi) * 2, 0.1f, bell));
    }
    return Finish(b, "unlock");
}

AudioClipPtr Tick() {
    Buffer b(0.03, false);
    b.Add(Tone(Wave::Sine, 0, 0.025, 3200, 0.7f, {0.0005f, 0.005f, 0.2f, 0.015f}));
    Note n = Tone(Wave::Noise, 0, 0.008, 0, 0.25f, {0.0005f, 0.002f, 0.3f, 0.004f});
    n.lowPass = 8000;
    b.Add(n);
    return Finish(b, "tick");
}

}  // namespace

AudioClipPtr SynthesizeTheme() {
    constexpr double kBeat = 0.5;  // 120 bpm
    constexpr int kBars = 8;
    // 8 bars x 4 beats x 0.5 s = 16 s. The effects pass false here; the looping theme passes true.
    Buffer b(kBars * 4 * kBeat, true);

    // Melody over C - Am - F - G, twice; (midi note, beats), 0 is a rest.
    const std::pair<int, double> melody[] = {
        {76, 1},   {79, 1},   {84, 1},   {79, 1},               // C
        {81, 1.5}, {79, 0.5}, {76, 1},   {72, 1},               // Am
        {77, 1},   {81, 1},   {84, 1},   {81, 0.5}, {79, 0.5},  // F
        {79, 2},   {74, 1},   {71, 1},                          // G
        {76, 0.5}, {77, 0.5}, {79, 1},   {76, 1},   {72, 1},    // C
        {69, 1},   {72, 1},   {76, 1},   {81, 1},               // Am
        {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1},   {69, 1},    // F
        {71, 1},   {74, 1},   {79, 1.5}, {0, 0.5},              // G, back to the top
    };
    const Envelope lead{0.01f, 0.08f, 0.6f, 0.12f};
    // Running start time of the melody. Each row of the table must add up to 4 beats, or the tune
    // drifts away from the bass and arpeggio, which compute their times from the bar number.
    double t = 0;
    for (auto [midi, beats] : melody) {
        // A rest adds no note but still moves the time on below.
        if (midi) {
            b.Add(
                Tone(Wave::Triangle, t, beats * kBeat * 0.95, MidiToFrequency(midi), 0.32f, lead));
            b.Add(
                Tone(Wave::Sine, t, beats * kBeat * 0.95, MidiToFrequency(midi + 12), 0.05f, lead));
        }
        t += beats * kBeat;
    }

    // Bass and arpeggio follow the chords: root, fifth, octave, fifth.
    const int roots[] = {48, 45, 41, 43};  // C3, A2, F2, G2
    const int chords[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const Envelope bass{0.01f, 0.1f, 0.7f, 0.08f};
    const Envelope pluck{0.003f, 0.08f, 0.25f, 0.08f};
    for (int bar = 0; bar < kBars; ++bar) {
        // The four chords repeat, so bar 5 uses chord 1: root 45 and the pattern 45, 52, 57, 52.
        const int chord = bar % 4;
        const int root = roots[chord];
        const int pattern[] = {root, root + 7, root + 12, root + 7};
        for (int beat = 0; beat < 4; ++beat) {
            double start = (bar * 4 + beat) * kBeat;
            float f = MidiToFrequency(pattern[beat]);
            b.Add(Tone(Wave::Sine, start, kBeat * 0.9, f, 0.38f, bass));
            b.Add(Tone(Wave::Triangle, start, kBeat * 0.9, f, 0.12f, bass));
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            double start = (bar * 4) * kBeat + eighth * kBeat / 2;
            // Eight eighths over three chord notes give the order 0 1 2 0 1 2 0 1, each an octave
            // above the table.
            int midi = chords[chord][eighth % 3] + 12;
            Note n =
                Tone(Wave::Square, start, kBeat / 2 * 0.9, MidiToFrequency(midi), 0.05f, pluck);
            n.duty = 0.25f;
            b.Add(n);
            // The hat falls 0.125 s after each arpeggio note, halfway to the next one, and is
            // louder on odd eighths.
            Note hat = Tone(Wave::Noise, start + kBeat / 4, 0.03, 0, eighth % 2 ? 0.05f : 0.03f,
                            {0.001f, 0.01f, 0.3f, 0.015f});
            hat.lowPass = 9000;
            b.Add(hat);
        }
    }
    // A lower peak than the 0.9 of the effects.
    b.Normalize(0.8f);
    return b.ToClip("theme");
}

const std::vector<std::string>& SynthesizedSoundNames() {
    // Must name the same sounds as the chain in SynthesizeSound: a name listed here but not
    // handled there would give a null clip.
    static const std::vector<std::string> names{"click",   "pop",  "chime",  "whoosh", "buzz",
                                                "fanfare", "coin", "unlock", "tick",   "theme"};
    return names;
}

AudioClipPtr SynthesizeSound(std::string_view name) {
    if (name == "click") return Click();
    if (name == "pop") return Pop();
    if (name == "chime") return Chime();
    if (name == "whoosh") return Whoosh();
    if (name == "buzz") return Buzz();
    if (name == "fanfare") return Fanfare();
    if (name == "coin") return Coin();
    if (name == "unlock") return Unlock();
    if (name == "tick") return Tick();
    if (name == "theme") return SynthesizeTheme();
    return nullptr;
}

}  // namespace peekaro
