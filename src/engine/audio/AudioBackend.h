#pragma once
// AudioBackend: the interface between audio sources and a sound API. One file per backend: OpenAL
// (engine/audio/OpenAlBackend.h) for a real sound device, Silent (engine/audio/SilentAudioBackend.h)
// for headless runs and machines without one. AudioSystem (engine/audio/AudioSystem.h) holds the one
// installed backend.
//
// A voice is what one AudioSource plays through: one main clip at a time plus any number of
// one-shots that share its settings, pause and stop. Ids are never reused by a backend; an id the
// backend does not know is ignored. Main thread only.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// How a voice sounds. `gain` is the source's volume with mute already applied (0 when muted),
// before the listener volume; `pitch` is a speed factor (2 = twice as fast, an octave up).
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is no voice

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual Voice CreateVoice() = 0;
    // Stops everything the voice plays and forgets it.
    virtual void DestroyVoice(Voice voice) = 0;

    // Starts `clip` from its beginning as the voice's main clip, replacing the one playing.
    virtual void Play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    // Starts `clip` once beside whatever plays, at the voice's gain times `gainScale`; never loops.
    virtual void PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float gainScale,
                             const VoiceSettings& settings) = 0;
    // New settings for what the voice plays now and later (one-shots keep their own gain scale).
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    // Ends the main clip and every one-shot of the voice at once.
    virtual void Stop(Voice voice) = 0;
    // Holds the main clip and the one-shots where they are; Resume continues them.
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    // True while the main clip sounds: started, not paused, not stopped and (unless looping) not at
    // its end yet.
    virtual bool IsPlaying(Voice voice) const = 0;

    // The master volume over every voice, in [0, 1].
    virtual void SetListenerGain(float gain) = 0;
};

}  // namespace Engine
