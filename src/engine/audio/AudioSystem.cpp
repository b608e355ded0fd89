/*
 * Chooses the backend that sounds are sent to and keeps it, with the listener volume and the play
 * record, in one State fetched from the running world. Start and Stop both go through Install,
 * which raises the generation so that holders of a voice can tell it is gone. Backend fills an
 * empty slot with a silent one on demand, so callers always get a usable reference.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct State : WorldSystem {
    std::unique_ptr<AudioBackend> backend;
    uint64_t generation = 1;
    float listenerVolume = 1;
    std::deque<AudioPlay> plays;
};

State& Current() {
    return World::Running().Need<State>();
}

}  // namespace

void AudioSystem::Start() {
    if (App::IsHeadless()) return Install(std::make_unique<SilentAudioBackend>());
    std::string error;
    if (std::unique_ptr<OpenAlBackend> device = OpenAlBackend::Open(error)) {
        Log::Info("audio: playing on \"" + device->DeviceName() + "\"");
        return Install(std::move(device));
    }
    Log::Warning("audio: " + error + "; the game plays silently");
    Install(std::make_unique<SilentAudioBackend>());
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
    State& state = Current();
    state.backend.reset();  // one device at a time: the old one closes first
    state.backend = std::move(backend);
    ++state.generation;
    // A new backend knows nothing of the volume set earlier, so it is handed over here; after Stop
    // there is none to tell.
    if (state.backend) state.backend->SetListenerGain(state.listenerVolume);
}

void AudioSystem::Stop() {
    Install(nullptr);
}

AudioBackend& AudioSystem::Backend() {
    State& state = Current();
    if (!state.backend) {
        // The generation stays as it is: the slot is empty only before the first Install or after
        // one that already raised it.
        state.backend = std::make_unique<SilentAudioBackend>();
        state.backend->SetListenerGain(state.listenerVolume);
    }
    return *state.backend;
}

uint64_t AudioSystem::Generation() {
    return Current().generation;
}

float AudioSystem::ListenerVolume() {
    return Current().listenerVolume;
}

void AudioSystem::SetListenerVolume(float volume) {
    // NaN would pass through clamp unchanged, so it becomes silence; 2.5 becomes 1.
    Current().listenerVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Backend().SetListenerGain(Current().listenerVolume);
}

const std::deque<AudioPlay>& AudioSystem::Plays() {
    return Current().plays;
}

void AudioSystem::ClearPlays() {
    Current().plays.clear();
}

void AudioSystem::RecordPlay(AudioPlay play) {
    auto& plays = Current().plays;
    plays.push_back(std::move(play));
    while (plays.size() > kPlayHistoryLimit) plays.pop_front();
}

}  // namespace Engine
