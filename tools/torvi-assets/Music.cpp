/*
 * Writes a short backing loop as notes on one Track. MakeBackgroundMusic walks the bars of
 * kProgression and, for each, adds bass, pad and arpeggio from the bar's chord and drums that
 * ignore it. Each helper works out its start times in seconds from the bar number, so the parts
 * line up through kBeat and kBeatsPerBar alone.
 */
#include "Music.h"

#include <array>

namespace TorviAssets {

namespace {

constexpr float kBeat = 0.5f;  // seconds at 120 beats per minute
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

// The bass root is kept apart from the triad so that each can sit in its own octave: for C the
// root is 12 below the triad's first tone, for the other chords 24. A root of -24 is A2, 110 Hz.
struct Chord {
    float root;                  // semitones from A4
    std::array<float, 3> triad;  // semitones from A4
};

// A minor, F major, C major, G major.
const std::array<Chord, kBars> kProgression = {{
    {-24.0f, {0.0f, 3.0f, 7.0f}},
    {-28.0f, {-4.0f, 0.0f, 3.0f}},
    {-21.0f, {-9.0f, -5.0f, -2.0f}},
    {-26.0f, {-2.0f, 2.0f, 5.0f}},
}};

void AddBass(Track& t, int bar, const Chord& chord) {
    // Offsets from the root: 12 is the octave, 7 the fifth. Notes start 0.25 s apart and last
    // 0.225 s, which leaves a small gap; in bar 1, i = 2 starts at (4 + 1) * 0.5 = 2.5 s.
    const float pattern[] = {0.0f, 0.0f, 12.0f, 0.0f, 7.0f, 0.0f, 12.0f, 7.0f};  // eighth notes
    for (int i = 0; i < 8; ++i) {
        Note n;
        n.wave = Wave::Triangle;
        n.start = (float(bar * kBeatsPerBar) + float(i) * 0.5f) * kBeat;
        n.duration = kBeat * 0.45f;
        n.frequency = Semitones(chord.root + pattern[i]);
        n.volume = 0.45f;
        n.decay = 0.25f;
        t.Add(n);
    }
}

void AddPad(Track& t, int bar, const Chord& chord) {
    Note n;
    n.wave = Wave::Sine;
    n.start = float(bar * kBeatsPerBar) * kBeat;
    n.duration = float(kBeatsPerBar) * kBeat + 0.3f;  // overlaps the next bar (and wraps at the end)
    n.volume = 0.12f;
    n.attack = 0.15f;
    n.release = 0.4f;
    n.vibratoDepth = 0.003f;
    n.vibratoRate = 5.0f;
    // One note is set up and only its frequency changes per chord tone. The pad sits an octave
    // below the arpeggio.
    for (float s : chord.triad) {
        n.frequency = Semitones(s - 12.0f);
        t.Add(n);
    }
}

void AddArpeggio(Track& t, int bar, const Chord& chord) {
    // Entry 3 lies past the three triad tones and stands for the first one an octave higher. Each
    // note lasts 0.45 s with 0.25 s between starts, so neighbours overlap.
    const int order[] = {0, 1, 2, 1, 0, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
        int k = order[i];
        float semitone = k < 3 ? chord.triad[size_t(k)] : chord.triad[0] + 12.0f;
        Note n;
        n.wave = Wave::Square;
        n.start = (float(bar * kBeatsPerBar) + float(i) * 0.5f) * kBeat;
        n.duration = kBeat * 0.9f;
        n.frequency = Semitones(semitone);
        n.volume = 0.1f;
        n.decay = 0.12f;
        n.lowPass = 2200.0f;
        t.Add(n);
    }
}

// Kick on beats 0 and 2, snare with a short tonal body on 1 and 3, and two hats per beat, the one
// between beats softer.
void AddDrums(Track& t, int bar) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        float at = float(bar * kBeatsPerBar + beat) * kBeat;
        if (beat % 2 == 0) {
            Note kick;
            kick.start = at;
            kick.duration = 0.22f;
            kick.frequency = 150.0f;
            // The pitch falls from 150 to 45 Hz, which gives the kick its thump.
            kick.frequencyEnd = 45.0f;
            kick.volume = 0.7f;
            kick.decay = 0.09f;
            t.Add(kick);
        } else {
            Note snare;
            snare.wave = Wave::Noise;
            snare.start = at;
            snare.duration = 0.18f;
            snare.frequency = 1.0f;
            snare.volume = 0.3f;
            snare.decay = 0.05f;
            snare.lowPass = 7000.0f;
            snare.highPass = 400.0f;
            t.Add(snare);
            Note body;
            body.start = at;
            body.duration = 0.1f;
            body.frequency = 200.0f;
            body.volume = 0.2f;
            body.decay = 0.03f;
            t.Add(body);
        }
        for (int half = 0; half < 2; ++half) {
            Note hat;
            hat.wave = Wave::Noise;
            hat.start = at + float(half) * kBeat * 0.5f;
            hat.duration = 0.04f;
            hat.frequency = 1.0f;
            hat.volume = half == 0 ? 0.1f : 0.06f;
            hat.decay = 0.012f;
            hat.highPass = 7000.0f;
            t.Add(hat);
        }
    }
}

}  // namespace

Sound MakeBackgroundMusic() {
    // 4 bars * 4 beats * 0.5 s = 8 s. The pad of the last bar runs 0.3 s past that, which is why
    // the track has to be a looping one.
    Track t(float(kBars * kBeatsPerBar) * kBeat, Rng::Hash("background"), TrackEnds::Looping);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[size_t(bar)];
        AddBass(t, bar, chord);
        AddPad(t, bar, chord);
        AddArpeggio(t, bar, chord);
        AddDrums(t, bar);
    }
    return t.Finish(0.8f);
}

}  // namespace TorviAssets
