#pragma once
// AudioClip: a sound decoded once into interleaved signed 16-bit PCM, mono or stereo, at its own
// sample rate. A clip never changes after it is made and is shared (std::shared_ptr): every source
// that plays it keeps it alive until it stops. As a resource it is loaded by path without extension
// from "<path>.wav" in the data folder (Resources::Load<AudioClip>("Audio/button_click")), and its
// name is the last part of that path ("button_click"). A resource clip checks only the file's header
// when loaded and decodes the samples the first time anything asks about them (usually its first
// play), so sounds that are never heard cost no memory; a body that fails to decode then is a logged
// error and a silent clip of no length. Asking only about the sound (rate, channels, length) keeps no
// samples, and once a backend holds its own copy of them it lets go of the clip's (ReleaseSamples):
// they are decoded again only if asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace Engine {

class AudioClip {
    struct Key {};  // clips are made only by the factories below

public:
    AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    AudioClip(Key, std::string name, std::string wavFile);  // decoded on first use

    // A clip from raw samples (generated sounds, tests). Null, with a logged error, unless the
    // sample rate is positive, there are 1 or 2 channels and the samples fill whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);
    // Decodes the bytes of a WAV file: integer PCM of 8 to 32 bits, float, ADPCM, A-law or mu-law.
    // More than two channels are mixed down to stereo; the sample rate is kept.
    [[nodiscard]] static Result<> DecodeWav(std::string_view bytes, std::string name,
                                            std::shared_ptr<AudioClip>& out);
    // Reads and decodes a WAV file; the clip is named after the file without folder and extension.
    [[nodiscard]] static Result<> LoadWav(const std::string& file, std::shared_ptr<AudioClip>& out);

    // Resource loading (see engine/assets/Resources.h): cached, and null with a logged error when the
    // file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);
    static std::shared_ptr<AudioClip> ReadResource(const std::string& path);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return Decoded().sampleRate; }  // frames per second
    int Channels() const { return Decoded().channels; }      // 1 or 2
    // Interleaved samples (left, right, left, ... for stereo). The reference holds until the next
    // ReleaseSamples.
    const std::vector<int16_t>& Samples() const { return Decoded(true).samples; }
    // Samples per channel.
    size_t FrameCount() const { return Decoded().frames; }
    // Playing time at pitch 1, in seconds.
    float Length() const { return float(double(FrameCount()) / SampleRate()); }
    // Unique within the process; backends key their copies of the clip by it.
    uint64_t Id() const { return id_; }
    // Lets go of the samples of a clip read from a file, keeping what is known of them (rate,
    // channels, length): a backend calls it once it has copied them to the device. Clips made from
    // samples keep theirs. Call it only where nothing else is reading Samples().
    void ReleaseSamples() const;

private:
    struct Pcm {
        int sampleRate = 44100;
        int channels = 1;
        size_t frames = 0;
        std::vector<int16_t> samples;
    };
    // The clip's sound, decoded from its file when not known yet or when `withSamples` and they
    // were released.
    const Pcm& Decoded(bool withSamples = false) const;

    std::string name_;
    std::string wavFile_;  // where the samples are read from; empty for clips made from samples
    // Backends may ask from their own threads.
    mutable std::mutex mutex_;
    mutable bool known_ = false;       // pcm_ describes the file (or it failed to decode)
    mutable bool hasSamples_ = false;  // pcm_.samples holds them
    mutable Pcm pcm_;
    uint64_t id_;
};

}  // namespace Engine
