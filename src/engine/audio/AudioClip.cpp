#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

uint64_t NextClipId() {
    // Atomic, so clips made on different threads still get distinct ids; counting starts at 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string NameOfPath(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Converts SDL's decoded buffer to signed 16-bit samples in native byte order, at most stereo.
// The samples are converted where they end up, so a sound is held at most twice while it decodes.
Result<> ToSixteenBit(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int channels,
                      std::vector<int16_t>& samples) {
    SDL_AudioCVT cvt;
    int needed =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, Uint8(channels), wav.freq);
    if (needed < 0) return Result<>::Fail(SDL_GetError());
    const size_t multiple = size_t(needed == 1 && cvt.len_mult > 0 ? cvt.len_mult : 1);
    if (length > Uint32(INT_MAX / multiple)) return Result<>::Fail("the sound is too long");
    samples.resize((size_t(length) * multiple + 1) / sizeof(int16_t));
    if (length > 0) std::memcpy(samples.data(), data, length);
    size_t bytes = length;
    if (needed == 1) {
        cvt.buf = reinterpret_cast<Uint8*>(samples.data());
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) != 0) return Result<>::Fail(SDL_GetError());
        bytes = size_t(cvt.len_cvt);
    }
    // A data chunk cut inside a frame keeps only its whole frames.
    const size_t frameBytes = sizeof(int16_t) * size_t(channels);
    samples.resize(bytes / frameBytes * size_t(channels));
    if (samples.capacity() > samples.size() + samples.size() / 4) samples.shrink_to_fit();
    return Result<>::Ok();
}

uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Walks the chunks before decoding: only plain samples (integer or float, also in the extensible
// form) are taken, and the data chunk may not claim more than the file holds. The decoder sizes its
// buffers from what the header claims, so a few hundred bytes of a compressed or lying file could
// otherwise cost hundreds of megabytes. Leaves the stream at its start.
Result<> CheckWavChunks(SDL_RWops* stream) {
    const Sint64 total = SDL_RWsize(stream);
    uint8_t riff[12];
    if (total < 12 || SDL_RWread(stream, riff, 1, sizeof riff) != sizeof riff)
        return Result<>::Fail("no WAV header");
    bool sawFormat = false;
    for (int chunk = 0; chunk < 64; ++chunk) {
        uint8_t header[8];
        if (SDL_RWread(stream, header, 1, sizeof header) != sizeof header) break;
        const uint32_t size = LittleEndian32(header + 4);
        const Sint64 at = SDL_RWtell(stream);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            uint8_t tag[2];
            if (size < 2 || SDL_RWread(stream, tag, 1, sizeof tag) != sizeof tag)
                return Result<>::Fail("a format chunk too short to read");
            const int format = tag[0] | tag[1] << 8;
            if (format != 1 && format != 3 && format != 0xFFFE)
                return Result<>::Fail("compressed samples (format " + std::to_string(format) +
                                      ") are not taken; only plain PCM or float");
            sawFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (Sint64(size) > total - at)
                return Result<>::Fail("the data chunk claims more bytes than the file holds");
            break;
        }
        if (SDL_RWseek(stream, at + Sint64(size) + Sint64(size & 1), RW_SEEK_SET) < 0) break;
    }
    if (!sawFormat) return Result<>::Fail("no format chunk before the samples");
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    return Result<>::Ok();
}

// Decodes the WAV that `stream` reads (and closes).
Result<> DecodeWavStream(SDL_RWops* stream, const std::string& where, int& sampleRate, int& channels,
                         std::vector<int16_t>& samples) {
    if (!stream) return Result<>::Fail(where + SDL_GetError());
    if (Result<> checked = CheckWavChunks(stream); !checked) {
        SDL_RWclose(stream);
        return Result<>::Fail(where + checked.error);
    }
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &wav, &data, &length)) return Result<>::Fail(where + SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, SDL_FreeWAV);
    if (wav.freq <= 0 || wav.channels == 0) return Result<>::Fail(where + "no sample rate or channels");
    channels = wav.channels > 2 ? 2 : wav.channels;
    sampleRate = wav.freq;
    if (Result<> converted = ToSixteenBit(wav, data, length, channels, samples); !converted)
        return Result<>::Fail(where + converted.error);
    return Result<>::Ok();
}

// The RIFF/WAVE signature, so a file that is plainly no sound is refused when loaded rather than
// when first played.
Result<> CheckWavHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header)) return Result<>::Fail("cannot read \"" + file + "\"");
    if ((std::memcmp(header, "RIFF", 4) != 0 && std::memcmp(header, "RF64", 4) != 0) ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return Result<>::Fail("\"" + file + "\" is not a WAV file");
    return Result<>::Ok();
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      known_(true),
      hasSamples_(true),
      pcm_{sampleRate, channels, samples.size() / size_t(channels), std::move(samples)},
      id_(NextClipId()) {}

AudioClip::AudioClip(Key, std::string name, std::string wavFile)
    : name_(std::move(name)), wavFile_(std::move(wavFile)), id_(NextClipId()) {}

const AudioClip::Pcm& AudioClip::Decoded(bool withSamples) const {
    if (wavFile_.empty()) return pcm_;  // made from samples: never changes
    std::lock_guard lock(mutex_);
    if (known_ && (hasSamples_ || !withSamples)) return pcm_;
    Pcm decoded;
    const std::string where = "cannot decode WAV \"" + name_ + "\": ";
    if (Result<> read = DecodeWavStream(SDL_RWFromFile(wavFile_.c_str(), "rb"), where, decoded.sampleRate,
                                        decoded.channels, decoded.samples);
        !read) {
        if (!known_)
            Log::Error("audio clip \"" + name_ + "\": " + read.error + " (file \"" + wavFile_ +
                       "\"); it stays silent");
        pcm_ = Pcm{};  // silent, of no length, from now on
    } else {
        decoded.frames = decoded.samples.size() / size_t(decoded.channels);
        // Asked only about the sound (a silent backend timing it): keep what is known, not the samples.
        if (!withSamples) std::vector<int16_t>().swap(decoded.samples);
        pcm_ = std::move(decoded);
    }
    known_ = true;
    hasSamples_ = withSamples || pcm_.frames == 0;
    return pcm_;
}

void AudioClip::ReleaseSamples() const {
    if (wavFile_.empty()) return;
    std::lock_guard lock(mutex_);
    if (!hasSamples_ || pcm_.frames == 0) return;  // nothing to read again, or a silent clip
    std::vector<int16_t>().swap(pcm_.samples);
    hasSamples_ = false;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    if (sampleRate <= 0 || channels < 1 || channels > 2 || samples.size() % size_t(channels) != 0) {
        Log::Error("audio clip \"" + name + "\" needs a positive sample rate, 1 or 2 channels and whole " +
                   "frames (got " + std::to_string(sampleRate) + " Hz, " + std::to_string(channels) +
                   " channels, " + std::to_string(samples.size()) + " samples)");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(samples));
}

Result<> AudioClip::DecodeWav(std::string_view bytes, std::string name, std::shared_ptr<AudioClip>& out) {
    out.reset();
    const std::string where = "cannot decode WAV \"" + name + "\": ";
    if (bytes.size() > size_t(INT_MAX)) return Result<>::Fail(where + "the file is too large");
    int sampleRate = 0, channels = 0;
    std::vector<int16_t> samples;
    TRY(DecodeWavStream(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), where, sampleRate, channels,
                        samples));
    out = std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(samples));
    return Result<>::Ok();
}

Result<> AudioClip::LoadWav(const std::string& file, std::shared_ptr<AudioClip>& out) {
    out.reset();
    std::string name = NameOfPath(file);
    const std::string where = "cannot decode WAV \"" + name + "\": ";
    int sampleRate = 0, channels = 0;
    std::vector<int16_t> samples;
    // Read by SDL straight from the file: the file's bytes are never held beside the sound.
    if (Result<> decoded =
            DecodeWavStream(SDL_RWFromFile(file.c_str(), "rb"), where, sampleRate, channels, samples);
        !decoded)
        return Result<>::Fail(decoded.error + " (file \"" + file + "\")");
    out = std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(samples));
    return Result<>::Ok();
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    return Resources::Load<AudioClip>(path);
}

std::shared_ptr<AudioClip> AudioClip::ReadResource(const std::string& path) {
    const std::string file = Resources::FindFile(path, {".wav"});
    if (file.empty()) {
        Log::Error("audio clip \"" + path + "\" not found: expected \"" + path + ".wav\" in the data folder");
        return nullptr;
    }
    if (Result<> checked = CheckWavHeader(file); !checked) {
        Log::Error("audio clip \"" + path + "\": " + checked.error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, NameOfPath(file), file);
}

}  // namespace Engine
