#pragma once
// AudioSystem: the running world's sound — the installed AudioBackend, the listener volume and the
// record of what was played (all of it goes with the world). Until something is installed (and after
// Stop) it serves a silent backend, so components and tests need no set-up. The program calls Start
// once before the first scene and Stop at exit.
//
// Every Play and PlayOneShot of an AudioSource is recorded (last kPlayHistoryLimit entries), with any
// backend, so tests and the automation driver can see what sounded and how.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

struct AudioPlay {
    std::string clip;    // the clip's name
    std::string source;  // the name of the object whose source played it
    float volume = 1;    // source volume times the one-shot's scale; mute and listener not applied
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    int64_t frame = 0;  // World frame count when it started
};

class AudioSystem {
public:
    static constexpr size_t kPlayHistoryLimit = 1000;

    // Headless runs stay silent. Otherwise opens the default sound device; when none opens, logs
    // one warning and stays silent.
    static void Start();
    // Replaces the backend (tests, special devices); sources move to it on their next call.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Releases the backend (closing the device); later calls get a fresh silent backend.
    static void Stop();
    static AudioBackend& Backend();
    // Changes with every Install and Stop: a voice made under another generation is gone.
    static uint64_t Generation();

    // Master volume over every source, in [0, 1] (clamped); kept across backend changes.
    static float ListenerVolume();
    static void SetListenerVolume(float volume);

    static const std::deque<AudioPlay>& Plays();
    static void ClearPlays();
    static void RecordPlay(AudioPlay play);
};

}  // namespace Engine
