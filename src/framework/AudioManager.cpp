/*
 * Turns clip names into sound through two audio sources, one for short tones and one for music.
 * Awake loads the settings, builds the clip lists with their name lookups and adds the sources,
 * and the play methods depend on all of these. PlayTone only queues a clip index, and Update
 * empties the queue through PlayToneBatch on batch frames, while the music calls act on their
 * source at once. The queue, the flags and the dictionaries work with positions in the clip lists,
 * so BuildClipCache renews them together.
 */
#include "framework/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "framework/TorviGameData.h"

namespace TorviGame {
namespace {

// The manager that woke last in this world.
struct AwakeAudioManager : Engine::WorldSystem {
    Engine::Ref<AudioManager> manager;
};

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";
constexpr const char* kVibrateKey = "vibrate";
constexpr const char* kLeftHandKey = "left_hand_status";

// The stored setting, or its default written to the store on first start.
bool LoadSetting(const char* key, bool byDefault) {
    // Asking HasKey first lets a stored 0 count as a choice: with a default of on, a saved 0 still
    // reads as off.
    if (Engine::Prefs::HasKey(key)) return Engine::Prefs::GetInt(key, byDefault ? 1 : 0) != 0;
    (void)Engine::Prefs::SetInt(key, byDefault ? 1 : 0);  // not stored: logged by Prefs
    return byDefault;
}

void StoreSetting(const char* key, bool on) {
    (void)Engine::Prefs::SetInt(key, on ? 1 : 0);  // not stored: logged by Prefs
}

// Name -> index in list order; a repeated name warns and the later clip wins.
void BuildDictionary(const AudioManager::ClipList& clips, std::unordered_map<std::string, int>& out,
                     const char* repeatWarning) {
    out.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        // Null clips are skipped but keep their place, so an index still fits the list: the clips
        // a, null, b, a give b = 2 and a = 3, with one warning for a.
        if (!clips[i]) continue;
        const std::string& name = clips[i]->Name();
        if (out.count(name)) Engine::Log::Warning(repeatWarning + name);
        out[name] = static_cast<int>(i);
    }
}

}  // namespace

AudioManager* AudioManager::Instance() {
    AwakeAudioManager* awake = Engine::World::Find<AwakeAudioManager>();
    return awake ? awake->manager.Get() : nullptr;
}

void AudioManager::Awake() {
    Engine::World::Running().Need<AwakeAudioManager>().manager = this;
    LoadSettings();
    BuildClipCache({}, {});

    auto* tones = GetSceneObject()->AddComponent<Engine::AudioSource>();
    tones->SetPlayOnAwake(false);
    toneAudioSource = tones;

    auto* music = GetSceneObject()->AddComponent<Engine::AudioSource>();
    music->SetLoop(true);
    music->SetVolume(kMusicVolume);
    music->SetPlayOnAwake(true);
    musicAudioSource = music;
}

void AudioManager::OnDestroy() {
    // A manager that woke later has replaced the record, so an older one being destroyed must
    // leave it alone.
    if (AwakeAudioManager* awake = Engine::World::Find<AwakeAudioManager>(); awake && awake->manager == this)
        awake->manager.Reset();
}

void AudioManager::LoadSettings() {
    soundStatus = LoadSetting(kSoundKey, true);
    musicStatus = LoadSetting(kMusicKey, true);
    vibrateStatus = LoadSetting(kVibrateKey, true);
    leftHandStatus = LoadSetting(kLeftHandKey, false);
}

void AudioManager::BuildClipCache(const ClipList& extraTones, const ClipList& extraMusic) {
    toneAudioClipList.clear();
    musicAudioClipList.clear();
    if (TorviGameData* data = TorviGameData::Instance()) {
        toneAudioClipList = data->toneAudioClipList;
        musicAudioClipList = data->musicAudioClipList;
    }
    // Extras go after the framework's clips, so an extra whose name is already used takes over
    // that name in the lookup.
    toneAudioClipList.insert(toneAudioClipList.end(), extraTones.begin(), extraTones.end());
    musicAudioClipList.insert(musicAudioClipList.end(), extraMusic.begin(), extraMusic.end());
    BuildDictionary(toneAudioClipList, toneAudioClipDictionary, "重复添加音效文件:");
    BuildDictionary(musicAudioClipList, musicAudioClipDictionary, "重复添加音乐文件:");

    // Queued indexes would name other clips now. The flags cover every index, however many hub
    // tones are added, so a request never writes past them.
    toneQueueIndex = 0;
    // Assigning also zeroes the old flags. One left at 1 for a dropped tone would make PlayTone
    // ignore that index, since no batch would lower it again. With 30 clips there are 1000 flags,
    // with 1200 clips 1200.
    tonePlayFlagArray.assign(std::max<size_t>(MAX_TONE_COUNT, toneAudioClipList.size()), 0);
}

void AudioManager::RefreshSoundCache(const ClipList& toneList, const ClipList& musicList) {
    BuildClipCache(toneList, musicList);
}

void AudioManager::PlayTone(const std::string& toneName) {
    if (!soundStatus || toneName.empty()) return;
    auto it = toneAudioClipDictionary.find(toneName);
    if (it == toneAudioClipDictionary.end()) {
        Engine::Log::Error("音效不存在: " + toneName);
        return;
    }
    int index = it->second;
    if (tonePlayFlagArray[index]) return;
    // Tested after the flag, so repeating a waiting tone returns silently even when the queue is
    // full; a 21st distinct tone is dropped with a warning.
    if (toneQueueIndex >= MAX_TONE_SAME_TIME) {
        Engine::Log::Warning("tone \"" + toneName + "\" dropped: " + std::to_string(MAX_TONE_SAME_TIME) +
                             " distinct tones are already waiting for this batch");
        return;
    }
    toneQueue[toneQueueIndex++] = index;
    tonePlayFlagArray[index] = 1;
}

void AudioManager::Update() {
    // A tone queued in frame 7 waits for frame 12, the next multiple of 6.
    if (Engine::Time::FrameCount() % kToneBatchFrames == 0) PlayToneBatch();
}

void AudioManager::PlayToneBatch() {
    Engine::AudioSource* source = toneAudioSource.Get();
    for (int i = 0; i < toneQueueIndex; ++i) {
        int index = toneQueue[i];
        if (source) source->PlayOneShot(toneAudioClipList[index]);
        // The flag falls even when the source is gone, so the queue still empties and the tone can
        // be asked for again.
        tonePlayFlagArray[index] = 0;
    }
    toneQueueIndex = 0;
}

void AudioManager::PlayToneStop() {
    if (auto* source = toneAudioSource.Get()) source->Stop();
}

void AudioManager::PlayMusic(const std::string& musicName, bool loop) {
    // Both names are recorded before the music check, so a track asked for while music is off is
    // the one SetMusicStatus(true) starts. That call passes currentMusicName itself, which leaves
    // the name unchanged and makes lastMusicName equal to it.
    lastMusicName = currentMusicName;
    currentMusicName = musicName;
    if (!musicStatus) return;
    auto it = musicAudioClipDictionary.find(musicName);
    Engine::AudioSource* source = musicAudioSource.Get();
    if (it == musicAudioClipDictionary.end() || !source) return;
    source->SetClip(musicAudioClipList[it->second]);
    source->SetLoop(loop);
    source->Play();
    musicPaused = false;
}

void AudioManager::RestoreMusic() {
    Engine::AudioSource* source = musicAudioSource.Get();
    // A track already playing is left alone, because Play would start it over.
    if (!musicStatus || !source || source->IsPlaying()) return;
    if (musicPaused)
        source->Resume();
    else
        source->Play();
    musicPaused = false;
}

void AudioManager::PauseMusic() {
    Engine::AudioSource* source = musicAudioSource.Get();
    if (!musicStatus || !source) return;
    source->Pause();
    musicPaused = true;
}

void AudioManager::StopMusic() {
    if (auto* source = musicAudioSource.Get()) source->Stop();
    // Clearing the mark makes a later RestoreMusic call Play rather than Resume, as a stopped
    // track has no held position.
    musicPaused = false;
}

void AudioManager::OnApplicationPause(bool paused) {
    Engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    if (paused) {
        source->Pause();
        musicPaused = true;
    } else if (musicStatus) {
        source->Resume();
        musicPaused = false;
    }
}

void AudioManager::Vibrate(VibrateLevel level) {
    if (!vibrateStatus) return;
    switch (level) {
        case VibrateLevel::Light:
            return Engine::Haptics::Vibrate(Engine::HapticStrength::Light);
        case VibrateLevel::Medium:
            return Engine::Haptics::Vibrate(Engine::HapticStrength::Medium);
        case VibrateLevel::Heavy:
            return Engine::Haptics::Vibrate(Engine::HapticStrength::Heavy);
    }
}

void AudioManager::SetSoundStatus(bool on) {
    soundStatus = on;
    StoreSetting(kSoundKey, on);
}

void AudioManager::SetMusicStatus(bool on) {
    // Set before PlayMusic runs, which returns early while musicStatus is false.
    musicStatus = on;
    StoreSetting(kMusicKey, on);
    if (on)
        PlayMusic(currentMusicName, true);
    else
        StopMusic();
}

void AudioManager::SetVibrateStatus(bool on) {
    vibrateStatus = on;
    StoreSetting(kVibrateKey, on);
}

void AudioManager::SetLeftHandStatus(bool on) {
    leftHandStatus = on;
    StoreSetting(kLeftHandKey, on);
}

}  // namespace TorviGame
