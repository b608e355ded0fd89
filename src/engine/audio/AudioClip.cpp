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
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string NameOfPath(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Converts SDL's decoded buffer to signed 16-bit samples in native byte order, at most stereo.
Result<> ToSixteenBit(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int channels,
                      std::vector<int16_t>& samples) {
    SDL_AudioCVT cvt;
    int needed =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, Uint8(channels), wav.freq);
    if (needed < 0) return Result<>::Fail(SDL_GetError());
    if (length > Uint32(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1)))
        return Result<>::Fail("the sound is too long");
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (length > 0) std::memcpy(work.data(), data, length);
    size_t bytes = length;
    if (needed == 1) {
        cvt.buf = work.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) != 0) return Result<>::Fail(SDL_GetError());
        bytes = size_t(cvt.len_cvt);
    }
    // A data chunk cut inside a frame keeps only its whole frames.
    const size_t frameBytes = sizeof(int16_t) * size_t(channels);
    samples.resize(bytes / frameBytes * size_t(channels));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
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
    : name_(std::move(name)), pcm_{sampleRate, channels, std::move(samples)}, id_(NextClipId()) {}

AudioClip::AudioClip(Key, std::string name, std::string wavFile)
    : name_(std::move(name)), wavFile_(std::move(wavFile)), id_(NextClipId()) {}

const AudioClip::Pcm& AudioClip::Decoded() const {
    // Backends may ask from their own threads, hence once_flag rather than a plain check.
    if (wavFile_.empty()) return pcm_;
    std::call_once(decodeOnce_, [this] {
        std::shared_ptr<AudioClip> decoded;
        if (Result<> loaded = LoadWav(wavFile_, decoded); !loaded) {
            Log::Error("audio clip \"" + name_ + "\": " + loaded.error + "; it stays silent");
            return;
        }
        pcm_ = std::move(decoded->pcm_);
    });
    return pcm_;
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
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return Result<>::Fail(where + SDL_GetError());
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &wav, &data, &length)) return Result<>::Fail(where + SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, SDL_FreeWAV);
    if (wav.freq <= 0 || wav.channels == 0) return Result<>::Fail(where + "no sample rate or channels");
    const int channels = wav.channels > 2 ? 2 : wav.channels;
    std::vector<int16_t> samples;
    if (Result<> converted = ToSixteenBit(wav, data, length, channels, samples); !converted)
        return Result<>::Fail(where + converted.error);
    out = std::make_shared<AudioClip>(Key{}, std::move(name), wav.freq, channels, std::move(samples));
    return Result<>::Ok();
}

Result<> AudioClip::LoadWav(const std::string& file, std::shared_ptr<AudioClip>& out) {
    out.reset();
    std::string bytes;
    if (Result<> read = Files::ReadText(file, bytes); !read) return read;
    Result<> decoded = DecodeWav(bytes, NameOfPath(file), out);
    if (!decoded) return Result<>::Fail(decoded.error + " (file \"" + file + "\")");
    return decoded;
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
