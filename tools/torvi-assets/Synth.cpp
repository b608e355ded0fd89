/*
 * Renders notes sample by sample into a mono buffer and turns the mix into a Sound. Track::Add
 * sends each sample through oscillator, low-pass, high-pass, drive and envelope, in that order,
 * and adds it to what is already there. The noise generator belongs to the track and runs on from
 * note to note, so the order of noise notes affects the result. Finish moves the buffer out and
 * must come last.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The phase counts cycles and only its fraction matters: 2.25 reads as 0.25, giving sine 1,
// triangle 0, square 0.7 and saw -0.4.
float Oscillate(Wave wave, float phase, Rng& noise) {
    float f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * f);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::abs(f - 0.5f);
        case Wave::Square:
            return f < 0.5f ? 0.7f : -0.7f;  // squares sound louder: level matched by ear
        case Wave::Saw:
            return 0.8f * (2.0f * f - 1.0f);
        case Wave::Noise:
            return noise.Unit() * 2.0f - 1.0f;
    }
    return 0.0f;
}

// Coefficient of a one-pole filter with cut-off `hz`.
float OnePole(float hz) {
    // Lies between 0 and 1 for a positive hz, so the filter approaches its input without
    // overshooting; 1000 Hz gives about 0.13.
    return 1.0f - std::exp(-kTwoPi * hz / float(kSampleRate));
}

}  // namespace

float Semitones(float fromA4) {
    return 440.0f * std::pow(2.0f, fromA4 / 12.0f);
}

Track::Track(float seconds, uint64_t seed, TrackEnds ends)
    : samples_(size_t(std::lround(seconds * kSampleRate)), 0.0f), ends_(ends), noise_(seed) {}

void Track::Add(const Note& n) {
    const size_t count = size_t(std::lround(n.duration * kSampleRate));
    const long first = std::lround(n.start * kSampleRate);
    const long total = long(samples_.size());
    float phase = 0.0f, low = 0.0f, lowForHigh = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = float(i) / float(kSampleRate);
        float progress = float(i) / float(std::max<size_t>(count, 1));
        float hz = n.frequencyEnd > 0.0f ? n.frequency * std::pow(n.frequencyEnd / n.frequency, progress)
                                         : n.frequency;
        if (n.vibratoDepth > 0.0f) hz *= 1.0f + n.vibratoDepth * std::sin(kTwoPi * n.vibratoRate * t);
        // Summing the phase keeps the wave continuous while glide and vibrato change hz; hz * t
        // would make it jump.
        phase += hz / float(kSampleRate);
        float v = Oscillate(n.wave, phase, noise_);
        if (n.lowPass > 0.0f) {
            float cut = n.lowPassEnd > 0.0f ? n.lowPass + (n.lowPassEnd - n.lowPass) * progress : n.lowPass;
            low += OnePole(cut) * (v - low);
            v = low;
        }
        if (n.highPass > 0.0f) {
            lowForHigh += OnePole(n.highPass) * (v - lowForHigh);
            v -= lowForHigh;
        }
        if (n.drive > 0.0f) v = std::tanh(v * (1.0f + n.drive)) / std::tanh(1.0f + n.drive);
        // The floor avoids 0 / 0 on the first sample when attack is 0.
        float envelope = std::min(1.0f, t / std::max(n.attack, 1e-4f));
        if (n.decay > 0.0f) envelope *= std::exp(-t / n.decay);
        float left = n.duration - t;
        if (left < n.release) envelope *= std::max(0.0f, left / n.release);
        long at = first + long(i);
        // The second modulo handles negative positions: with a total of 100, -5 becomes 95. Faded
        // tracks drop such samples instead.
        if (ends_ == TrackEnds::Looping) at = ((at % total) + total) % total;
        if (at >= 0 && at < total) samples_[size_t(at)] += v * envelope * n.volume;
    }
}

// The shape is a copy, so overwriting its pitch leaves the caller's note alone.
void Track::AddChord(Note shape, const std::vector<float>& frequencies) {
    for (float hz : frequencies) {
        shape.frequency = hz;
        Add(shape);
    }
}

Sound Track::Finish(float peak) {
    Sound sound;
    sound.loops = ends_ == TrackEnds::Looping;
    sound.samples = std::move(samples_);
    float loudest = 0.0f;
    for (float s : sound.samples) loudest = std::max(loudest, std::abs(s));
    // A silent track gets gain 0 instead of a division by zero.
    float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    for (float& s : sound.samples) s *= gain;
    if (!sound.loops) {
        // Comes to 88 samples at each end, capped at half the length so the two ramps cannot
        // overlap. Looping sounds skip this, as a fade would be heard at the loop point.
        const size_t fade = std::min(sound.samples.size() / 2, size_t(kSampleRate / 500));  // 2 ms
        for (size_t i = 0; i < fade; ++i) {
            float k = float(i) / float(fade);
            sound.samples[i] *= k;
            sound.samples[sound.samples.size() - 1 - i] *= k;
        }
    }
    return sound;
}

}  // namespace TorviAssets
