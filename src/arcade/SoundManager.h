#pragma once
// SoundManager: the game sounds of the arcade and its music track, on the services object that
// outlives scene loads. One-shot sounds share the sound source at pitch 1; the break sound has a
// source of its own, so raising its pitch as the level fills never bends the other sounds.
//
// The player has one sound switch and one music switch. They are stored twice, under this player's
// keys ("SOUND_KEY", "MUSIC_KEY") and under the framework audio manager's ("sound", "music"); every
// toggle, from either side, writes both, and the sources follow the audio manager's switches each
// frame. On start a key that is missing takes the other side's value (1 when neither is stored); when
// the two disagree, off wins.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Reflector;
}  // namespace Engine

struct SoundClip {
    std::shared_ptr<Engine::AudioClip> audioClip;
    static void Reflect(Engine::Reflector& r);
};

class SoundManager : public Engine::Component {
public:
    static constexpr const char* Sound_PPK = "SOUND_KEY";
    static constexpr const char* Music_PPK = "MUSIC_KEY";
    static constexpr float kMusicVolume = 0.3f;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::AudioSource> soundSource, musicSource, breakSource;
    SoundClip background, button, jump, normalBreakStack, immortalBreakStack, passedLevel, playerDied, fire,
        dollar;

    void PlayOneSound(const SoundClip& clip);
    // The break sound at `pitch` (1 + the share of the level already broken).
    void PlayBreakSound(const SoundClip& clip, float pitch);
    void PlayMusic(const SoundClip& clip, float volumeUpTime);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic(float volumeDownTime);
    bool IsSoundOff() const;
    bool IsMusicOff() const;
    void ToggleSound();
    void ToggleMusic();
    // The clip last given to PlayMusic, or null.
    std::shared_ptr<Engine::AudioClip> MusicClip() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindSources();
    void ApplySwitches();
    float rampFrom_ = 0, rampTo_ = 0, rampTime_ = 0, rampElapsed_ = 0;
    bool ramping_ = false;
};
