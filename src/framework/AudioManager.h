#pragma once
// AudioManager: the framework's short sound effects (tones), its one music track, the phone's
// vibration and four stored player settings. The boot adds it to the framework host, so one instance
// lives as long as the host, in its world (Instance is null before that and after the host is gone).
//
// Tones are asked for by clip name from anywhere and played in batches: in every frame whose frame
// number is a multiple of 6, each tone queued since the last batch plays once, in request order.
// Many requests in one moment (a cascade of coins, a row of buttons) thus sound once per name.
// Unknown tone names are logged and ignored; unknown music names are ignored silently.
//
// Settings, stored in the preference store as integers 1 (on) / 0 (off) and written with their
// defaults on first start: "sound" (1) gates every tone, "music" (1) the music, "vibrate" (1) the
// vibration, "left_hand_status" (0) is only stored.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace TorviGame {

enum class VibrateLevel : int32_t { Light = 0, Medium = 1, Heavy = 2 };

class AudioManager : public Engine::Component {
public:
    using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

    static constexpr int MAX_TONE_SAME_TIME = 20;  // distinct tones per batch
    static constexpr int MAX_TONE_COUNT = 1000;    // tone indexes the flags cover at least
    static constexpr int kToneBatchFrames = 6;
    static constexpr float kMusicVolume = 0.5f;

    static AudioManager* Instance();

    // Queues a tone for the next batch; nothing when sound is off, the name is empty or the tone is
    // already queued.
    void PlayTone(const std::string& toneName);
    // Cuts every tone still sounding.
    void PlayToneStop();
    // Remembers the name (lastMusicName, currentMusicName) even when nothing plays; plays the track
    // when music is on and the name is known.
    void PlayMusic(const std::string& musicName, bool loop);
    // When music is on and the track is not playing: continues it where it was paused, or starts it.
    void RestoreMusic();
    // When music is on, holds the track where it is.
    void PauseMusic();
    void StopMusic();
    void Vibrate(VibrateLevel level);
    // Rebuilds the clip lists: the framework's clips followed by `toneList` / `musicList` (either may
    // be empty). Tones still queued are dropped, since their indexes change.
    void RefreshSoundCache(const ClipList& toneList, const ClipList& musicList);

    bool SoundStatus() const { return soundStatus; }
    void SetSoundStatus(bool on);
    bool MusicStatus() const { return musicStatus; }
    // Also acts at once: on plays currentMusicName looping, off stops the music.
    void SetMusicStatus(bool on);
    // True while PauseMusic or an app pause holds the track.
    bool MusicPaused() const { return musicPaused; }
    bool VibrateStatus() const { return vibrateStatus; }
    void SetVibrateStatus(bool on);
    bool LeftHandStatus() const { return leftHandStatus; }
    void SetLeftHandStatus(bool on);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    ClipList toneAudioClipList, musicAudioClipList;  // index = clip id
    std::unordered_map<std::string, int> toneAudioClipDictionary, musicAudioClipDictionary;
    std::array<int, MAX_TONE_SAME_TIME> toneQueue{};
    int32_t toneQueueIndex = 0;
    std::vector<int> tonePlayFlagArray;  // 1 while the tone with that index is queued
    Engine::Ref<Engine::AudioSource> toneAudioSource;
    Engine::Ref<Engine::AudioSource> musicAudioSource;
    std::string currentMusicName, lastMusicName;
    bool soundStatus = true, musicStatus = true, vibrateStatus = true, leftHandStatus = false;

private:
    void LoadSettings();
    void BuildClipCache(const ClipList& extraTones, const ClipList& extraMusic);
    void PlayToneBatch();
    bool musicPaused = false;  // held by PauseMusic or an app pause, so RestoreMusic continues it
};

}  // namespace TorviGame
