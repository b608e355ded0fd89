/*
 * Plays the arcade's one-shot sounds and music through up to three audio sources. Start first
 * brings the stored switches into agreement and passes them to the framework's audio manager; from
 * then on mute states are read from that manager, or from the stored keys when there is none.
 * PlayMusic and StopMusic only set up a volume ramp, which Update carries out frame by frame.
 */
#include "arcade/SoundManager.h"

#include "engine/assets/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/AudioManager.h"

namespace {
constexpr const char* kFrameworkSoundKey = "sound";
constexpr const char* kFrameworkMusicKey = "music";

// Brings the player's key and the framework's key for one switch into agreement; returns the switch.
bool ReconcileSwitch(const char* ownKey, const char* frameworkKey) {
    const bool hasOwn = Engine::Prefs::HasKey(ownKey), hasFramework = Engine::Prefs::HasKey(frameworkKey);
    const bool own = Engine::Prefs::GetInt(ownKey, 1) != 0,
               framework = Engine::Prefs::GetInt(frameworkKey, 1) != 0;
    // A missing key counts as on here, so it never outvotes the stored one. With own 1 and
    // framework 0 the result is off, and the own key is rewritten to 0.
    const bool on = (hasOwn ? own : true) && (hasFramework ? framework : true);
    // Writes only when the key is missing or differs from the result, so a start with matching
    // keys stores nothing.
    if (!hasOwn || own != on) (void)Engine::Prefs::SetInt(ownKey, on ? 1 : 0);  // not stored: logged by Prefs
    if (!hasFramework || framework != on) (void)Engine::Prefs::SetInt(frameworkKey, on ? 1 : 0);
    return on;
}

void StoreSwitch(const char* ownKey, const char* frameworkKey, bool on) {
    (void)Engine::Prefs::SetInt(ownKey, on ? 1 : 0);  // not stored: logged by Prefs
    (void)Engine::Prefs::SetInt(frameworkKey, on ? 1 : 0);
}
}  // namespace

void SoundClip::Reflect(Engine::Reflector& r) {
    r.Field("audioClip", &SoundClip::audioClip);
}

void SoundManager::Reflect(Engine::Reflector& r) {
    r.Field("soundSource", &SoundManager::soundSource);
    r.Field("musicSource", &SoundManager::musicSource);
    r.Field("breakSource", &SoundManager::breakSource);
    r.Field("background", &SoundManager::background);
    r.Field("button", &SoundManager::button);
    r.Field("jump", &SoundManager::jump);
    r.Field("normalBreakStack", &SoundManager::normalBreakStack);
    r.Field("immortalBreakStack", &SoundManager::immortalBreakStack);
    r.Field("passedLevel", &SoundManager::passedLevel);
    r.Field("playerDied", &SoundManager::playerDied);
    r.Field("fire", &SoundManager::fire);
    r.Field("dollar", &SoundManager::dollar);
}

void SoundManager::FindSources() {
    auto sources = GetSceneObject()->GetComponents<Engine::AudioSource>();
    // Sources assigned on the scene object win; gaps are filled by component order: first sound,
    // second music, third break. With fewer components the remaining references stay null, which
    // the play methods allow for.
    if (!soundSource && !sources.empty()) soundSource = sources[0];
    if (!musicSource && sources.size() > 1) musicSource = sources[1];
    if (!breakSource && sources.size() > 2) breakSource = sources[2];
}

void SoundManager::Awake() {
    FindSources();
}

void SoundManager::Start() {
    const bool sound = ReconcileSwitch(Sound_PPK, kFrameworkSoundKey);
    const bool music = ReconcileSwitch(Music_PPK, kFrameworkMusicKey);
    // The manager must get the reconciled values before ApplySwitches, which asks it, not the
    // keys, for the mute state.
    if (auto* audio = TorviGame::AudioManager::Instance()) {
        if (audio->SoundStatus() != sound) audio->SetSoundStatus(sound);
        if (audio->MusicStatus() != music) audio->SetMusicStatus(music);
    }
    ApplySwitches();
}

bool SoundManager::IsSoundOff() const {
    if (auto* audio = TorviGame::AudioManager::Instance()) return !audio->SoundStatus();
    return Engine::Prefs::GetInt(Sound_PPK, 1) == 0;
}

bool SoundManager::IsMusicOff() const {
    if (auto* audio = TorviGame::AudioManager::Instance()) return !audio->MusicStatus();
    return Engine::Prefs::GetInt(Music_PPK, 1) == 0;
}

void SoundManager::ApplySwitches() {
    const bool soundOff = IsSoundOff(), musicOff = IsMusicOff();
    // This runs every frame, so a source is touched only when its mute state really changes.
    for (auto* source : {soundSource.Get(), breakSource.Get()})
        if (source && source->Mute() != soundOff) source->SetMute(soundOff);
    if (musicSource && musicSource->Mute() != musicOff) musicSource->SetMute(musicOff);
}

void SoundManager::ToggleSound() {
    // Being off now means the new state is on. It has to be read before StoreSwitch, since without
    // an audio manager the answer comes from the very key being overwritten.
    const bool on = IsSoundOff();
    StoreSwitch(Sound_PPK, kFrameworkSoundKey, on);
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->SetSoundStatus(on);
    ApplySwitches();
}

void SoundManager::ToggleMusic() {
    const bool on = IsMusicOff();
    StoreSwitch(Music_PPK, kFrameworkMusicKey, on);
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->SetMusicStatus(on);
    ApplySwitches();
}

void SoundManager::PlayOneSound(const SoundClip& clip) {
    if (!soundSource || !clip.audioClip || !soundSource->IsActiveAndEnabled()) return;
    soundSource->PlayOneShot(clip.audioClip, 1.0f);
}

void SoundManager::PlayBreakSound(const SoundClip& clip, float pitch) {
    Engine::AudioSource* source = breakSource ? breakSource.Get() : soundSource.Get();
    if (!source || !clip.audioClip || !source->IsActiveAndEnabled()) return;
    // Pitch is set only on the dedicated break source. When the shared sound source stands in, it
    // keeps its pitch so that the other one-shots are not altered.
    if (source == breakSource.Get()) source->SetPitch(pitch);
    source->PlayOneShot(clip.audioClip, 1.0f);
}

void SoundManager::PlayMusic(const SoundClip& clip, float volumeUpTime) {
    // With music off nothing starts and the clip is not remembered, so MusicClip still returns the
    // earlier one.
    if (IsMusicOff() || !musicSource || !clip.audioClip || !musicSource->IsActiveAndEnabled()) return;
    musicSource->SetClip(clip.audioClip);
    musicSource->SetLoop(true);
    // Starts silent so the ramp can raise it: with a volumeUpTime of 2 seconds, the volume is 0.15
    // after one second and 0.3 after two.
    musicSource->SetVolume(0.0f);
    musicSource->Play();
    rampFrom_ = 0.0f;
    rampTo_ = kMusicVolume;
    rampTime_ = volumeUpTime;
    rampElapsed_ = 0.0f;
    ramping_ = true;
}

void SoundManager::PauseMusic() {
    if (musicSource && musicSource->IsActiveAndEnabled()) musicSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (musicSource && musicSource->IsActiveAndEnabled()) musicSource->Resume();
}

void SoundManager::StopMusic(float volumeDownTime) {
    if (!musicSource) return;
    musicSource->Stop();
    rampFrom_ = musicSource->Volume();
    rampTo_ = 0.0f;
    rampTime_ = volumeDownTime;
    rampElapsed_ = 0.0f;
    ramping_ = true;
}

std::shared_ptr<Engine::AudioClip> SoundManager::MusicClip() const {
    return musicSource ? musicSource->Clip() : nullptr;
}

void SoundManager::Update() {
    // Comes before the early return because mute has to follow the switches even when no ramp is
    // running.
    ApplySwitches();
    if (!ramping_ || !musicSource) return;
    rampElapsed_ += Engine::Time::DeltaTime();
    // A zero or negative ramp time gives t = 1, which avoids the division and reaches the target
    // volume in a single frame.
    const float t = rampTime_ > 0 ? std::min(1.0f, rampElapsed_ / rampTime_) : 1.0f;
    musicSource->SetVolume(rampFrom_ + (rampTo_ - rampFrom_) * t);
    ramping_ = t < 1.0f;
}
