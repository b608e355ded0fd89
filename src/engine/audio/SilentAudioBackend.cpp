/*
 * Simulates playback with arithmetic instead of sound. Each voice stores a position in its clip
 * and the time at which that position held; PositionNow derives the current place from both, and
 * IsPlaying compares it with the clip's length. Nothing runs per frame, so Apply and Pause must
 * fold the elapsed time into the position before they change pitch or state.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace Engine {

double SilentAudioBackend::Now() {
    World* world = World::Current();
    // Without a world, time stands at 0 and clips make no progress.
    return world ? world->Time().unscaledTime : 0.0;
}

double SilentAudioBackend::PositionNow(const VoiceState& state) {
    if (!state.started || state.paused) return state.position;
    // Started at 10 with pitch 2, a clip is 6 seconds in when the time is 13.
    return state.position + (Now() - state.since) * state.settings.pitch;
}

SilentAudioBackend::VoiceState* SilentAudioBackend::Find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::VoiceState* SilentAudioBackend::State(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::Voice SilentAudioBackend::CreateVoice() {
    Voice voice = nextVoice_++;
    voices_[voice] = {};
    return voice;
}

void SilentAudioBackend::DestroyVoice(Voice voice) {
    voices_.erase(voice);
}

void SilentAudioBackend::Play(Voice voice, std::shared_ptr<const AudioClip> clip,
                              const VoiceSettings& settings) {
    VoiceState* state = Find(voice);
    if (!state) return;
    *state = {std::move(clip), settings, true, false, 0, Now()};
}

void SilentAudioBackend::PlayOneShot(Voice, std::shared_ptr<const AudioClip>, float, const VoiceSettings&) {
    // Nothing sounds and a one-shot has no state anyone can ask for.
}

void SilentAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
    VoiceState* state = Find(voice);
    if (!state) return;
    // Fold the time played so far at the old pitch into the position before the pitch changes.
    state->position = PositionNow(*state);
    state->since = Now();
    const double length = state->clip ? state->clip->Length() : 0.0;
    // Loop and pitch are still the old settings here. A looping clip of 4 seconds at position 10
    // wraps to 2, so it goes on from there if looping is now turned off.
    if (state->settings.loop && length > 0) state->position = std::fmod(state->position, length);
    // A clip that already ended stays ended, even when it is told to loop now.
    if (!state->settings.loop && state->position >= length) state->started = false;
    state->settings = settings;
}

void SilentAudioBackend::Stop(Voice voice) {
    if (VoiceState* state = Find(voice)) {
        state->started = false;
        state->paused = false;
        state->position = 0;
    }
}

void SilentAudioBackend::Pause(Voice voice) {
    VoiceState* state = Find(voice);
    if (!state || !state->started || state->paused) return;
    // Must come before paused is set, because PositionNow returns the stored position for a paused
    // voice.
    state->position = PositionNow(*state);
    state->paused = true;
}

void SilentAudioBackend::Resume(Voice voice) {
    VoiceState* state = Find(voice);
    if (!state || !state->paused) return;
    state->paused = false;
    // Restarting the measure here leaves the paused time out of the position.
    state->since = Now();
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    const VoiceState* state = State(voice);
    if (!state || !state->started || state->paused || !state->clip) return false;
    // The end is found on demand: a clip of 4 seconds at pitch 2 reports false once 2 seconds have
    // passed.
    return state->settings.loop || PositionNow(*state) < state->clip->Length();
}

}  // namespace Engine
