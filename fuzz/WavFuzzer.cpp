// A sound file as a content bundle carries it: refused with a reason, or decoded to whole frames of
// 16-bit samples, mono or stereo.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<Engine::AudioClip> clip;
    Engine::Result<> decoded = Engine::AudioClip::DecodeWav(Fuzz::Text(data, size), "fuzz", clip);
    if (bool(decoded) != bool(clip) || (!decoded && decoded.error.empty())) std::abort();
    if (clip && (clip->Channels() < 1 || clip->Channels() > 2 || clip->SampleRate() <= 0 ||
                 clip->Samples().size() != clip->FrameCount() * size_t(clip->Channels())))
        std::abort();
    Fuzz::EndRun();
    return 0;
}
