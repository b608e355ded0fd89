#pragma once
// Synth: the small synthesiser the sounds are made with. A Track is a mono buffer at 44.1 kHz that
// notes are mixed into; each note is one oscillator (or filtered noise) with a pitch glide, an
// attack, an exponential decay and a short release. A looping track mixes the tails of its last notes
// back into its start, so the loop point is seamless. Finish normalises the mix into a Sound.
//
// Units: times in seconds, frequencies in Hz, volumes as linear gain (1 = full scale).
#include <cstdint>
#include <vector>

#include "Rng.h"

namespace TorviAssets {

constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;  // -1..1
    bool loops = false;
    float Seconds() const { return float(samples.size()) / float(kSampleRate); }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Note {
    Wave wave = Wave::Sine;
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // glide target (exponential); 0 keeps the pitch
    float volume = 0.5f;
    float attack = 0.004f;
    float decay = 0.0f;         // time constant of the exponential fall; 0 holds the level
    float release = 0.015f;     // fade at the end of the note
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float vibratoRate = 0.0f;
    float lowPass = 0.0f;     // one-pole low-pass cut-off; 0 = none
    float lowPassEnd = 0.0f;  // cut-off at the end (glides linearly); 0 keeps it
    float highPass = 0.0f;    // one-pole high-pass cut-off; 0 = none
    float drive = 0.0f;       // soft clipping amount; 0 = clean
};

enum class TrackEnds { Faded, Looping };

class Track {
public:
    Track(float seconds, uint64_t seed, TrackEnds ends = TrackEnds::Faded);

    void Add(const Note& note);
    // Several notes at once (a chord): same shape, different pitches.
    void AddChord(Note shape, const std::vector<float>& frequencies);
    float Seconds() const { return float(samples_.size()) / float(kSampleRate); }

    // Scales the mix so its loudest sample reaches `peak`; faded tracks get a few milliseconds of
    // fade at both ends so they never start or stop with a click.
    Sound Finish(float peak = 0.85f);

private:
    std::vector<float> samples_;
    TrackEnds ends_;
    Rng noise_;
};

// Frequency of a note by semitones from A4 (440 Hz).
float Semitones(float fromA4);

}  // namespace TorviAssets
