/*
 * Synthesises the game's clips: a function per sound opens a Track, mixes Notes into it and ends
 * with Finish, which empties the track and so must come last. Note volumes only set the balance
 * inside one sound, because Finish rescales the mix to the peak it is given. Samples past the
 * track's length are dropped, so a longer note needs a longer track. Tones and Effects list these
 * functions by clip name.
 */
#include "Sounds.h"

namespace TorviAssets {

namespace {

// The name only seeds the track's noise generator. Changing it alters sounds that use Wave::Noise
// and leaves pure tones as they were.
Track NewTrack(const char* name, float seconds) {
    return Track(seconds, Rng::Hash(name));
}

// Fields not set here keep their Note defaults, notably the 4 ms attack and the 15 ms release.
Note Blip(Wave wave, float start, float duration, float hz, float volume, float decay) {
    Note n;
    n.wave = wave;
    n.start = start;
    n.duration = duration;
    n.frequency = hz;
    n.volume = volume;
    n.decay = decay;
    return n;
}

Note Noise(float start, float duration, float volume, float decay, float lowPass, float highPass = 0.0f) {
    Note n = Blip(Wave::Noise, start, duration, 0.0f, volume, decay);
    // Wave::Noise ignores the pitch, so the two filters alone give the noise its colour. A value
    // above 0 keeps the glide ratio in Track::Add from dividing by zero if frequencyEnd is set.
    n.frequency = 1.0f;
    n.lowPass = lowPass;
    n.highPass = highPass;
    return n;
}

// Works on a copy and returns it, so it can wrap a Blip call in place. The sweep is computed as a
// ratio, so both pitches must be above 0; a toHz of 0 means no glide.
Note Glide(Note n, float toHz) {
    n.frequencyEnd = toHz;
    return n;
}

// Notes one `step` apart, rising through `semitones` above `root`.
void Arpeggio(Track& t, Wave wave, float start, float step, const std::vector<float>& semitones, float root,
              float volume, float decay) {
    // Semitones answers in Hz, so dividing by 440 leaves a plain ratio: 12 semitones give 2, which
    // takes a root of 523 Hz to 1046 Hz. Notes last three steps, so up to three overlap.
    for (size_t i = 0; i < semitones.size(); ++i)
        t.Add(Blip(wave, start + step * float(i), step * 3.0f, root * Semitones(semitones[i]) / 440.0f,
                   volume, decay));
}

Sound ButtonClick() {
    Track t = NewTrack("button_click", 0.09f);
    // At 12 ms this tick is shorter than the default 15 ms release, so it fades from the start:
    // the release factor begins at 12 / 15 = 0.8.
    t.Add(Noise(0.0f, 0.012f, 0.5f, 0.003f, 6000.0f, 800.0f));
    t.Add(Blip(Wave::Sine, 0.0f, 0.08f, 1250.0f, 0.6f, 0.018f));
    return t.Finish(0.7f);
}

Sound PayButtonClick() {  // "ButtonClick": the cash-out views' own softer click
    Track t = NewTrack("ButtonClick", 0.1f);
    t.Add(Noise(0.0f, 0.01f, 0.4f, 0.003f, 4000.0f, 600.0f));
    t.Add(Blip(Wave::Triangle, 0.0f, 0.09f, 880.0f, 0.7f, 0.025f));
    return t.Finish(0.65f);
}

Sound UiIn() {
    Track t = NewTrack("ui_in", 0.22f);
    // With no decay, attack and release alone shape the swish: it swells for 80 ms, holds for 20
    // ms and fades over the last 100 ms while the low-pass opens from 500 to 5000 Hz.
    Note swish = Noise(0.0f, 0.2f, 0.35f, 0.0f, 500.0f, 200.0f);
    swish.lowPassEnd = 5000.0f;
    swish.attack = 0.08f;
    swish.release = 0.1f;
    t.Add(swish);
    t.Add(Glide(Blip(Wave::Sine, 0.02f, 0.18f, 420.0f, 0.5f, 0.08f), 950.0f));
    return t.Finish(0.6f);
}

Sound UiShow() {
    Track t = NewTrack("ui_show", 0.45f);
    t.Add(Blip(Wave::Sine, 0.0f, 0.3f, Semitones(7.0f), 0.5f, 0.1f));
    t.Add(Blip(Wave::Sine, 0.08f, 0.37f, Semitones(14.0f), 0.5f, 0.12f));
    t.Add(Blip(Wave::Sine, 0.08f, 0.37f, Semitones(26.0f), 0.12f, 0.06f));
    return t.Finish(0.65f);
}

Sound GeneralUi() {
    Track t = NewTrack("general_ui", 0.12f);
    t.Add(Glide(Blip(Wave::Sine, 0.0f, 0.11f, 660.0f, 0.7f, 0.04f), 330.0f));
    t.Add(Noise(0.0f, 0.01f, 0.2f, 0.003f, 3000.0f));
    return t.Finish(0.65f);
}

Sound Success() {
    Track t = NewTrack("success", 0.75f);
    Arpeggio(t, Wave::Triangle, 0.0f, 0.09f, {0, 4, 7, 12}, Semitones(3.0f), 0.45f, 0.12f);
    // Enters one step after the arpeggio's last note, at 4 * 0.09 = 0.36 s, and ends with the
    // track at 0.75 s. AddChord overwrites the 0 Hz given here.
    t.AddChord(Blip(Wave::Sine, 0.36f, 0.39f, 0.0f, 0.25f, 0.15f),
               {Semitones(15.0f), Semitones(19.0f), Semitones(22.0f)});
    return t.Finish(0.75f);
}

Sound Alert() {
    Track t = NewTrack("alert", 0.45f);
    for (int i = 0; i < 4; ++i) {
        // Notes of 90 ms every 100 ms leave a 10 ms gap, which keeps the beeps apart although they
        // have no decay.
        Note n = Blip(Wave::Square, 0.1f * float(i), 0.09f, i % 2 == 0 ? 880.0f : 660.0f, 0.35f, 0.0f);
        n.lowPass = 3500.0f;
        t.Add(n);
    }
    return t.Finish(0.5f);
}

Sound BallClick() {
    Track t = NewTrack("ball_click", 0.1f);
    t.Add(Blip(Wave::Sine, 0.0f, 0.09f, 320.0f, 0.6f, 0.025f));
    t.Add(Blip(Wave::Sine, 0.0f, 0.06f, 760.0f, 0.35f, 0.012f));
    t.Add(Noise(0.0f, 0.015f, 0.3f, 0.004f, 2500.0f));
    return t.Finish(0.7f);
}

Sound WheelDing() {
    Track t = NewTrack("wheel_ding", 0.4f);
    const float base = 1568.0f;  // bell partials over G6
    t.Add(Blip(Wave::Sine, 0.0f, 0.4f, base, 0.5f, 0.12f));
    // Partials at non-integer multiples of the base, here about 4328 and 8467 Hz, sound like
    // struck metal; the higher ones die away sooner.
    t.Add(Blip(Wave::Sine, 0.0f, 0.3f, base * 2.76f, 0.18f, 0.05f));
    t.Add(Blip(Wave::Sine, 0.0f, 0.2f, base * 5.4f, 0.08f, 0.02f));
    return t.Finish(0.6f);
}

Sound CoinGet() {
    Track t = NewTrack("coin_get", 0.4f);
    t.Add(Blip(Wave::Square, 0.0f, 0.07f, 988.0f, 0.3f, 0.0f));
    t.Add(Blip(Wave::Square, 0.07f, 0.33f, 1319.0f, 0.3f, 0.1f));
    return t.Finish(0.6f);
}

Sound CoinAdding() {
    Track t = NewTrack("coin_adding", 0.06f);
    t.Add(Blip(Wave::Triangle, 0.0f, 0.05f, 2093.0f, 0.5f, 0.015f));
    t.Add(Blip(Wave::Sine, 0.0f, 0.05f, 3136.0f, 0.2f, 0.01f));
    return t.Finish(0.55f);
}

Sound ShopSelect() {
    Track t = NewTrack("shop_select", 0.25f);
    t.Add(Blip(Wave::Triangle, 0.0f, 0.12f, 784.0f, 0.5f, 0.05f));
    t.Add(Blip(Wave::Triangle, 0.07f, 0.18f, 1175.0f, 0.5f, 0.06f));
    return t.Finish(0.65f);
}

Sound ShopBeep() {
    Track t = NewTrack("shop_beep", 0.08f);
    Note n = Blip(Wave::Square, 0.0f, 0.075f, 1046.0f, 0.4f, 0.0f);
    n.lowPass = 4000.0f;
    t.Add(n);
    return t.Finish(0.45f);
}

Sound ShopUnlock() {
    Track t = NewTrack("shop_unlock", 0.9f);
    Note rise = Glide(Blip(Wave::Saw, 0.0f, 0.3f, 220.0f, 0.25f, 0.0f), 880.0f);
    rise.lowPass = 2500.0f;
    t.Add(rise);
    t.AddChord(Blip(Wave::Triangle, 0.28f, 0.6f, 0.0f, 0.3f, 0.2f),
               {Semitones(3.0f), Semitones(7.0f), Semitones(10.0f)});
    // Whole-tone steps from 27 to 37 semitones above A4, about 2093 to 3729 Hz, over the chord.
    // The last one ends at 0.8 s, inside the track.
    for (int i = 0; i < 6; ++i)
        t.Add(Blip(Wave::Sine, 0.3f + 0.06f * float(i), 0.2f, Semitones(27.0f + 2.0f * float(i)), 0.12f,
                   0.05f));
    return t.Finish(0.75f);
}

Sound ArcadeButton() {
    Track t = NewTrack("button", 0.07f);
    t.Add(Blip(Wave::Sine, 0.0f, 0.065f, 1000.0f, 0.6f, 0.015f));
    t.Add(Noise(0.0f, 0.008f, 0.4f, 0.002f, 7000.0f, 1000.0f));
    return t.Finish(0.65f);
}

Sound Jump() {
    Track t = NewTrack("jump", 0.14f);
    t.Add(Glide(Blip(Wave::Sine, 0.0f, 0.13f, 170.0f, 0.7f, 0.05f), 420.0f));
    t.Add(Noise(0.0f, 0.03f, 0.2f, 0.008f, 1200.0f));
    return t.Finish(0.7f);
}

Sound NormalBreak() {
    Track t = NewTrack("normalBreakStack", 0.2f);
    t.Add(Noise(0.0f, 0.16f, 0.6f, 0.04f, 3500.0f, 150.0f));
    t.Add(Glide(Blip(Wave::Sine, 0.0f, 0.14f, 140.0f, 0.7f, 0.05f), 60.0f));
    t.Add(Noise(0.02f, 0.06f, 0.25f, 0.015f, 9000.0f, 3000.0f));
    return t.Finish(0.8f);
}

Sound ImmortalBreak() {
    Track t = NewTrack("immortalBreakStack", 0.3f);
    Note crush = Noise(0.0f, 0.26f, 0.7f, 0.07f, 5000.0f, 100.0f);
    crush.drive = 2.0f;
    t.Add(crush);
    Note thump = Glide(Blip(Wave::Saw, 0.0f, 0.22f, 110.0f, 0.6f, 0.07f), 45.0f);
    // Drive is applied after the low-pass, so the harmonics it adds are not removed by the 900 Hz
    // cut-off.
    thump.drive = 1.5f;
    thump.lowPass = 900.0f;
    t.Add(thump);
    return t.Finish(0.85f);
}

Sound PassedLevel() {
    Track t = NewTrack("passedLevel", 1.3f);
    Arpeggio(t, Wave::Square, 0.0f, 0.1f, {0, 4, 7, 12, 16}, Semitones(3.0f), 0.22f, 0.1f);
    t.AddChord(Blip(Wave::Triangle, 0.5f, 0.8f, 0.0f, 0.3f, 0.35f),
               {Semitones(3.0f), Semitones(7.0f), Semitones(10.0f), Semitones(15.0f)});
    t.Add(Noise(0.5f, 0.5f, 0.08f, 0.15f, 12000.0f, 5000.0f));
    return t.Finish(0.8f);
}

Sound PlayerDied() {
    Track t = NewTrack("playerDied", 0.9f);
    Note fall = Glide(Blip(Wave::Square, 0.0f, 0.6f, 520.0f, 0.3f, 0.0f), 90.0f);
    fall.vibratoDepth = 0.03f;
    fall.vibratoRate = 9.0f;
    fall.lowPass = 2500.0f;
    t.Add(fall);
    Note boom = Noise(0.05f, 0.8f, 0.7f, 0.18f, 1800.0f);
    boom.lowPassEnd = 300.0f;
    t.Add(boom);
    return t.Finish(0.8f);
}

Sound Fire() {
    Track t = NewTrack("fire", 0.85f);
    Note whoosh = Noise(0.0f, 0.8f, 0.6f, 0.0f, 400.0f, 120.0f);
    whoosh.lowPassEnd = 6000.0f;
    whoosh.attack = 0.15f;
    whoosh.release = 0.35f;
    t.Add(whoosh);
    // A separate generator places the crackles, so these draws do not shift the track's own noise
    // sequence. Even a crackle starting at 0.75 s ends at 0.77 s, within the track.
    Rng crackle(Rng::Hash("fire/crackle"));
    for (int i = 0; i < 14; ++i)
        t.Add(Noise(crackle.Range(0.1f, 0.75f), 0.02f, crackle.Range(0.2f, 0.45f), 0.005f, 8000.0f, 2000.0f));
    t.Add(Glide(Blip(Wave::Saw, 0.0f, 0.5f, 80.0f, 0.2f, 0.25f), 160.0f));
    return t.Finish(0.8f);
}

Sound DollarSparkle() {
    Track t = NewTrack("dollar", 0.6f);
    // The loop below runs over exactly these six values, so its count must change along with them.
    const float notes[] = {24.0f, 28.0f, 31.0f, 36.0f, 31.0f, 36.0f};
    for (int i = 0; i < 6; ++i)
        t.Add(Blip(Wave::Sine, 0.05f * float(i), 0.3f, Semitones(notes[i]), 0.3f, 0.08f));
    t.Add(Noise(0.0f, 0.5f, 0.06f, 0.15f, 14000.0f, 7000.0f));
    return t.Finish(0.7f);
}

}  // namespace

// Entries hold functions, so nothing is synthesised until make is called. Keys differ by case and
// underscore: "button_click" and "ButtonClick" are separate sounds.
std::vector<NamedSound> Tones() {
    return {
        {"button_click", ButtonClick},
        {"ButtonClick", PayButtonClick},
        {"ui_in", UiIn},
        {"ui_show", UiShow},
        {"general_ui", GeneralUi},
        {"success", Success},
        {"alert", Alert},
        {"ball_click", BallClick},
        {"wheel_ding", WheelDing},
        {"coin_get", CoinGet},
        {"coin_adding", CoinAdding},
        {"shop_select", ShopSelect},
        {"shop_beep", ShopBeep},
        {"shop_unlock", ShopUnlock},
    };
}

// The same text passed to NewTrack is only a noise seed, so renaming a key here does not alter the
// sound.
std::vector<NamedSound> Effects() {
    return {
        {"button", ArcadeButton},
        {"jump", Jump},
        {"normalBreakStack", NormalBreak},
        {"immortalBreakStack", ImmortalBreak},
        {"passedLevel", PassedLevel},
        {"playerDied", PlayerDied},
        {"fire", Fire},
        {"dollar", DollarSparkle},
    };
}

}  // namespace TorviAssets
