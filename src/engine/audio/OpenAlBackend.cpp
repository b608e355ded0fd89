/*
 * Turns voice calls into OpenAL sources and buffers. A voice id leads through Impl to a VoiceData
 * with its own source and the one-shots it has borrowed; BufferFor supplies the clip's device
 * buffer, and TakeOneShotSource supplies a pooled source that Reclaim or StealOldestOneShot later
 * returns. Whatever has a buffer attached also holds the clip, and a buffer is deleted only once
 * its clip has expired or the whole device closes. Calls with an unknown voice id do nothing.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct OneShot {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the clip's device buffer alive while attached
    float gainScale = 1;
    uint64_t order = 0;  // start order, to find the oldest
};

struct VoiceData {
    ALuint source = 0;  // 0 when the device had no source left for it: the voice stays silent
    // Held while its buffer is attached to the source, so that ForgetDeadClips does not try to
    // delete a buffer in use.
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    std::vector<OneShot> oneShots;
};

// The weak pointer lets the cache notice that a clip has died without keeping it alive itself.
struct DeviceBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

ALint StateOf(ALuint source) {
    // OpenAL leaves the variable alone when the query fails, so such a source counts as stopped
    // and can be reclaimed.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void PlaceOnListener(ALuint source) {
    // Relative to the listener, position 0 is the listener itself, wherever that stands.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
}

void Configure(ALuint source, float gain, float pitch, bool loop) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Clears the error flag and makes one source; 0 when the device has none left.
ALuint NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    PlaceOnListener(source);
    return source;
}

}  // namespace

struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<Voice, VoiceData> voices;
    std::vector<ALuint> spareSources;  // pooled one-shot sources not in use
    // Never goes down: a pooled source is either spare or held by a OneShot, and is deleted only
    // with the Impl.
    int pooledSources = 0;             // pooled one-shot sources made so far
    std::unordered_map<uint64_t, DeviceBuffer> buffers;
    Voice nextVoice = 1;
    uint64_t nextOrder = 1;
    bool warnedNoSource = false;

    ~Impl();
    VoiceData* Find(Voice voice);
    void WarnNoSource(const char* what);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ForgetDeadClips();
    ALuint TakeOneShotSource();
    // Gives back the sources of finished one-shots, or of all of them when `all`.
    void Reclaim(VoiceData& voice, bool all);
    void StealOldestOneShot();
};

// The order matters: one-shots go back to the spare list first so that one call deletes them all,
// sources go before the buffers they may hold, and the context goes last because the AL calls need
// it. When Open fails halfway, the containers are still empty and only the context and device
// steps have work.
OpenAlBackend::Impl::~Impl() {
    for (auto& [id, voice] : voices) {
        Reclaim(voice, true);
        if (voice.source) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
    }
    if (!spareSources.empty()) alDeleteSources(ALsizei(spareSources.size()), spareSources.data());
    for (auto& [id, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

VoiceData* OpenAlBackend::Impl::Find(Voice voice) {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

void OpenAlBackend::Impl::WarnNoSource(const char* what) {
    // One flag serves voices and one-shots alike, so after a warning about one kind the other is
    // not reported either.
    if (warnedNoSource) return;
    warnedNoSource = true;
    Log::Warning(std::string("audio: the sound device has no free source for ") + what +
                 "; it stays silent (warned once)");
}

// Returns the clip's device buffer, uploading it on first use, or 0 when there is nothing to play.
// The cache is asked before Samples(), since an uploaded clip has released its samples and must
// not be made to load them again. A refused clip is not cached, so its next play tries the upload
// again.
ALuint OpenAlBackend::Impl::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers.find(clip->Id()); it != buffers.end()) return it->second.buffer;
    const auto& samples = clip->Samples();
    if (samples.empty()) return 0;  // nothing to hear
    // Dead clips are looked for only when a new buffer is needed, which frees device memory just
    // before more is taken.
    ForgetDeadClips();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR)
        alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     ALsizei(samples.size() * sizeof(int16_t)), clip->SampleRate());
    // Covers both steps: if no buffer could be made, it is still 0 and there is nothing to delete.
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        Log::Warning("audio: the sound device refused clip \"" + clip->Name() + "\" (OpenAL error " +
                     std::to_string(error) + "); it stays silent");
        return 0;
    }
    buffers[clip->Id()] = {clip, buffer};
    clip->ReleaseSamples();  // the device has its own copy; a clip read from a file can read them again
    return buffer;
}

// A clip nobody holds any more is attached to no source (sources keep their clip), so its buffer
// can go.
void OpenAlBackend::Impl::ForgetDeadClips() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Tries the cheapest way first: a spare source, then those of finished one-shots in any voice,
// then a new one while the pool is below its limit, and last the oldest one-shot's. With 48
// one-shots still sounding or paused, the 49th cuts the one with the lowest order. Stealing also
// helps when the device refuses a new source below the limit; 0 comes back only if there is no
// one-shot to cut.
ALuint OpenAlBackend::Impl::TakeOneShotSource() {
    if (spareSources.empty())
        for (auto& [id, voice] : voices) Reclaim(voice, false);
    if (spareSources.empty() && pooledSources < kMaxOneShotSources)
        if (ALuint source = NewSource()) {
            ++pooledSources;
            return source;
        }
    if (spareSources.empty()) StealOldestOneShot();
    if (spareSources.empty()) return 0;
    ALuint source = spareSources.back();
    spareSources.pop_back();
    return source;
}

void OpenAlBackend::Impl::Reclaim(VoiceData& voice, bool all) {
    // The test also does the releasing, which works because remove_if calls it exactly once per
    // element. A paused one-shot is not AL_STOPPED, so it keeps its source unless `all` is set.
    auto finished = [&](const OneShot& shot) {
        if (!all && StateOf(shot.source) != AL_STOPPED) return false;
        alSourceStop(shot.source);
        // Detached before the erase drops the clip: OpenAL refuses to delete a buffer that a
        // source still holds.
        alSourcei(shot.source, AL_BUFFER, 0);
        spareSources.push_back(shot.source);
        return true;
    };
    voice.oneShots.erase(std::remove_if(voice.oneShots.begin(), voice.oneShots.end(), finished),
                         voice.oneShots.end());
}

// Cuts the one-shot with the lowest start order over all voices, paused ones included. Orders come
// from one counter, so there are no ties.
void OpenAlBackend::Impl::StealOldestOneShot() {
    VoiceData* owner = nullptr;
    size_t index = 0;
    for (auto& [id, voice] : voices)
        for (size_t i = 0; i < voice.oneShots.size(); ++i)
            if (!owner || voice.oneShots[i].order < owner->oneShots[index].order) {
                owner = &voice;
                index = i;
            }
    if (!owner) return;
    OneShot& shot = owner->oneShots[index];
    alSourceStop(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    // The handle must be saved before the erase, which invalidates `shot`.
    spareSources.push_back(shot.source);
    owner->oneShots.erase(owner->oneShots.begin() + ptrdiff_t(index));
}

OpenAlBackend::OpenAlBackend(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the sound device refused a context (ALC error " + std::to_string(alcGetError(impl->device)) +
                ")";
        return nullptr;  // the Impl closes what was opened
    }
    alDistanceModel(AL_NONE);  // 2D sound: no falloff with distance
    return std::make_unique<OpenAlBackend>(Key{}, std::move(impl));
}

// Ids count up from 1 and are not reused, so a destroyed voice's id finds nothing instead of
// another voice. An id is given even when the device has no source left; one-shots can still play
// on such a voice, since their sources come from the pool.
AudioBackend::Voice OpenAlBackend::CreateVoice() {
    Voice voice = impl_->nextVoice++;
    VoiceData& data = impl_->voices[voice];
    data.source = NewSource();
    if (!data.source) impl_->WarnNoSource("an audio source");
    return voice;
}

void OpenAlBackend::DestroyVoice(Voice voice) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    // One-shot sources return to the shared pool; only the voice's own source is deleted.
    impl_->Reclaim(*data, true);
    if (data->source) {
        alSourceStop(data->source);
        alDeleteSources(1, &data->source);
    }
    impl_->voices.erase(voice);
}

void OpenAlBackend::Play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    data->settings = settings;
    if (!data->source) return;
    // Detach before the old clip is let go: its buffer may be deleted once nobody holds it.
    alSourceStop(data->source);
    alSourcei(data->source, AL_BUFFER, 0);
    data->clip = std::move(clip);
    // BufferFor may run ForgetDeadClips, which can delete the previous clip's buffer right here if
    // this voice was its last holder.
    ALuint buffer = data->clip ? impl_->BufferFor(data->clip) : 0;
    // With a null, empty or refused clip the previous one has already been stopped, so the voice
    // falls silent.
    if (!buffer) return;
    alSourcei(data->source, AL_BUFFER, ALint(buffer));
    Configure(data->source, settings.gain, settings.pitch, settings.loop);
    alSourcePlay(data->source);
}

void OpenAlBackend::PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float gainScale,
                                const VoiceSettings& settings) {
    VoiceData* data = impl_->Find(voice);
    if (!data || !clip) return;
    data->settings = settings;
    // The buffer comes before the source, so a clip that cannot sound does not cut another
    // one-shot for nothing.
    ALuint buffer = impl_->BufferFor(clip);
    if (!buffer) return;
    ALuint source = impl_->TakeOneShotSource();
    if (!source) return impl_->WarnNoSource("a one-shot");
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // Not looped whatever the settings say: a looping one-shot would never reach AL_STOPPED and
    // never give its source back. A gain of 0.5 with a scale of 0.4 plays at 0.2.
    Configure(source, settings.gain * gainScale, settings.pitch, false);
    alSourcePlay(source);
    data->oneShots.push_back({source, std::move(clip), gainScale, impl_->nextOrder++});
}

void OpenAlBackend::Apply(Voice voice, const VoiceSettings& settings) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    data->settings = settings;
    if (data->source) Configure(data->source, settings.gain, settings.pitch, settings.loop);
    // The gain is worked out afresh from the stored scale, so repeated changes do not add up: with
    // scale 0.4, gain 0.5 gives 0.2 and a later gain of 1 gives 0.4.
    for (const OneShot& shot : data->oneShots)
        Configure(shot.source, settings.gain * shot.gainScale, settings.pitch, false);
}

void OpenAlBackend::Stop(Voice voice) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    // The main source keeps its buffer and clip until the next Play or DestroyVoice. It is now
    // stopped, not paused, so Resume leaves it alone.
    if (data->source) alSourceStop(data->source);
    impl_->Reclaim(*data, true);
}

void OpenAlBackend::Pause(Voice voice) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    if (data->source && StateOf(data->source) == AL_PLAYING) alSourcePause(data->source);
    for (const OneShot& shot : data->oneShots)
        if (StateOf(shot.source) == AL_PLAYING) alSourcePause(shot.source);
}

void OpenAlBackend::Resume(Voice voice) {
    VoiceData* data = impl_->Find(voice);
    if (!data) return;
    // The check is needed because alSourcePlay continues only a paused source; one that is playing
    // or stopped would start again from the beginning.
    if (data->source && StateOf(data->source) == AL_PAUSED) alSourcePlay(data->source);
    for (const OneShot& shot : data->oneShots)
        if (StateOf(shot.source) == AL_PAUSED) alSourcePlay(shot.source);
}

// False for a paused clip and for a voice without a source; one-shots do not count.
bool OpenAlBackend::IsPlaying(Voice voice) const {
    const VoiceData* data = impl_->Find(voice);
    return data && data->source && StateOf(data->source) == AL_PLAYING;
}

void OpenAlBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

int OpenAlBackend::OneShotCount() const {
    int count = 0;
    for (const auto& [id, voice] : impl_->voices) count += int(voice.oneShots.size());
    return count;
}

std::string OpenAlBackend::DeviceName() const {
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    // A null name must not reach the std::string constructor.
    return name ? name : "";
}

}  // namespace Engine
