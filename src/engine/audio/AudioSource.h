#pragma once
// AudioSource: plays sound for its object. It has one main clip at a time (Play, optionally looping)
// and any number of fire-and-forget one-shots (PlayOneShot) that share its volume, pitch, mute,
// pause and stop. Sound is 2D: where the object is does not matter.
//
// Volume is in [0, 1]; pitch is a speed factor in [kMinPitch, kMaxPitch] (2 = twice as fast and an
// octave up); both are clamped. Muting keeps everything playing at zero volume. Changes apply at once,
// to what already plays as well. The listener volume (AudioSystem::SetListenerVolume) scales every
// source.
//
// Lifecycle (see engine/core/Component.h): with playOnAwake, the clip starts each time the source
// becomes enabled; disabling or destroying the source stops everything it plays. Play, PlayOneShot
// and Resume on a source that is not active and enabled log a warning and do nothing.
// Template fields: "clip" (an audio clip resource path), "loop", "volume", "pitch", "mute",
// "playOnAwake".
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioClip;
class Reflector;

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource() = default;
    ~AudioSource() override;
    static void Reflect(Reflector& r);

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the main clip playing now; the next Play starts the new one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its beginning (restarting it when it already plays); one-shots go on.
    void Play();
    // Plays `clip` once beside the main clip at Volume() times `volumeScale` (clamped to [0, 1]).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Ends the main clip and every one-shot at once.
    void Stop();
    // Holds the main clip and the one-shots; Resume continues them where they were.
    void Pause();
    void Resume();
    // True while the main clip sounds (not when paused, stopped, or ended without loop).
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceSettings Settings() const;
    // The voice in the current backend, made on first use and again after a backend change.
    AudioBackend::Voice EnsureVoice();
    bool HasLiveVoice() const;
    bool CanPlay(const char* what) const;
    void Record(const AudioClip& clip, float volume, bool oneShot) const;
    void ApplySettings();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    AudioBackend::Voice voice_ = 0;
    uint64_t generation_ = 0;  // AudioSystem generation voice_ belongs to
};

}  // namespace Engine
