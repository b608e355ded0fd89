/*
 * Drives one backend voice on behalf of a scene component. The voice is made on the first Play or
 * PlayOneShot and is used only while its generation matches that of AudioSystem; after a backend
 * change the old id counts as dead and the next play makes a new one. Setters store the value
 * first and then push the full settings to a live voice. Each accepted play is also recorded with
 * AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

float Clamped(float value, float low, float high) {
    // std::clamp would let NaN through, since comparisons with it are false, so NaN becomes the
    // lower bound.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

}  // namespace

AudioSource::~AudioSource() {
    // A voice from a replaced backend is left alone, because its id could name another source's
    // voice in the current one.
    if (HasLiveVoice()) AudioSystem::Backend().DestroyVoice(voice_);
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", &AudioSource::clip_);
    r.Field("loop", &AudioSource::loop_);
    r.Field("volume", &AudioSource::volume_);
    r.Field("pitch", &AudioSource::pitch_);
    r.Field("mute", &AudioSource::mute_);
    r.Field("playOnAwake", &AudioSource::playOnAwake_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (IsPlaying()) AudioSystem::Backend().Play(voice_, nullptr, Settings());  // ends the main clip only
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplySettings();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0, 1);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, kMinPitch, kMaxPitch);
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplySettings();
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::Warning("AudioSource on \"" + Name() + "\" has no clip to play; set one first");
        return;
    }
    AudioBackend::Voice voice = EnsureVoice();
    AudioSystem::Backend().Play(voice, clip_, Settings());
    Record(*clip_, volume_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("AudioSource on \"" + Name() + "\": PlayOneShot was given no clip");
        return;
    }
    const float scale = Clamped(volumeScale, 0, 1);
    AudioBackend::Voice voice = EnsureVoice();
    AudioSystem::Backend().PlayOneShot(voice, clip, scale, Settings());
    // The log gets the combined volume: a source at 0.5 with a scale of 0.5 records 0.25. Mute is
    // recorded separately and does not lower it.
    Record(*clip, volume_ * scale, true);
}

void AudioSource::Stop() {
    if (HasLiveVoice()) AudioSystem::Backend().Stop(voice_);
}

void AudioSource::Pause() {
    if (HasLiveVoice()) AudioSystem::Backend().Pause(voice_);
}

void AudioSource::Resume() {
    // CanPlay comes first so that a disabled source logs its warning even when it has no voice
    // yet.
    if (CanPlay("Resume") && HasLiveVoice()) AudioSystem::Backend().Resume(voice_);
}

bool AudioSource::IsPlaying() const {
    return HasLiveVoice() && AudioSystem::Backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps a source without one from logging Play's warning each time it
    // is enabled.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

VoiceSettings AudioSource::Settings() const {
    // Fields set by a template skip the setters, so they are clamped here too.
    return {mute_ ? 0.0f : Clamped(volume_, 0, 1), Clamped(pitch_, kMinPitch, kMaxPitch), loop_};
}

AudioBackend::Voice AudioSource::EnsureVoice() {
    if (!HasLiveVoice()) {
        voice_ = AudioSystem::Backend().CreateVoice();
        generation_ = AudioSystem::Generation();
    }
    return voice_;
}

bool AudioSource::HasLiveVoice() const {
    // Both tests are needed: 0 means no voice was made, and an older generation means the voice
    // belonged to a backend since replaced.
    return voice_ != 0 && generation_ == AudioSystem::Generation();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on \"") + Name() + "\": " + what +
                 " ignored because the source is disabled or its object inactive");
    return false;
}

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) const {
    World* world = World::Current();
    // A one-shot is recorded as not looping whatever loop_ says, and the frame is 0 when there is
    // no current world.
    AudioSystem::RecordPlay({clip.Name(), Name(), volume, Settings().pitch, oneShot ? false : loop_, oneShot,
                             mute_, world ? world->Time().frameCount : 0});
}

void AudioSource::ApplySettings() {
    // Without a live voice nothing is lost, as Play and PlayOneShot pass the current settings
    // themselves.
    if (HasLiveVoice()) AudioSystem::Backend().Apply(voice_, Settings());
}

}  // namespace Engine
