#pragma once
// OpenAlBackend: plays voices on the default sound device through OpenAL. Each voice owns one
// OpenAL source for its main clip; one-shots borrow sources from a shared pool (at most
// kMaxOneShotSources at once; past that the oldest one-shot is cut) and give them back when they
// end. A clip is copied to the device once and kept there while the clip lives. Sound is 2D: every
// source sits on the listener, without distance falloff.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class OpenAlBackend final : public AudioBackend {
    struct Impl;
    struct Key {};  // only Open makes backends

public:
    static constexpr int kMaxOneShotSources = 48;

    OpenAlBackend(Key, std::unique_ptr<Impl> impl);

    // Opens the default device; null with `error` set when there is none or it refuses a context.
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* Name() const override { return "openal"; }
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
    void SetListenerGain(float gain) override;

    // One-shots sounding now over all voices (finished ones are counted until their source is
    // reclaimed by the next one-shot).
    int OneShotCount() const;
    // The device's name as OpenAL reports it.
    std::string DeviceName() const;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
