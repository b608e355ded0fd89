#pragma once
// SilentAudioBackend: plays nothing, but keeps the state a real device would have, so game logic
// and tests behave as with sound: a main clip stops on its own after Length() / pitch seconds of
// unscaled frame time (World::Time().unscaledTime), pausing holds that time, looping never ends.
// Used by headless runs and when no sound device opens. What it was told is readable (State,
// ListenerGain); what was played is recorded by AudioSystem::Plays.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SilentAudioBackend final : public AudioBackend {
public:
    // The main clip of one voice as the backend sees it.
    struct VoiceState {
        std::shared_ptr<const AudioClip> clip;  // last clip played; kept after it ends
        VoiceSettings settings;
        bool started = false;  // Play ran and Stop has not
        bool paused = false;
        double position = 0;  // seconds into the clip at `since` (pitch applied)
        double since = 0;     // unscaled time of the last start, resume or change of pitch
    };

    const char* Name() const override { return "silent"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float gainScale,
                     const VoiceSettings& settings) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }

    // Null for a voice this backend does not know.
    const VoiceState* State(Voice voice) const;
    float ListenerGain() const { return listenerGain_; }
    // Voices made and not yet destroyed.
    size_t VoiceCount() const { return voices_.size(); }

private:
    static double Now();
    // Seconds into the clip now.
    static double PositionNow(const VoiceState& state);
    VoiceState* Find(Voice voice);

    std::unordered_map<Voice, VoiceState> voices_;
    Voice nextVoice_ = 1;
    float listenerGain_ = 1;
};

}  // namespace Engine
