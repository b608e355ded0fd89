// The audio manager: tone batches, the music switch, vibration and the four stored settings, with
// clips read from a small framework settings asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "framework/AudioManager.h"
#include "framework/TorviGameData.h"
#include "support/EngineFixture.h"

using TorviGame::AudioManager;
using TorviGame::VibrateLevel;

namespace {

// One second of silence, 8 kHz mono: long enough to still be playing when a test checks.
std::string SilentWav() {
    // 16000 zero bytes at 16 bits mono make 8000 samples, which at 8000 Hz last one second. The
    // count-and-character constructor is needed because a literal would end at its first zero
    // byte.
    return WavBytes::Wav(WavBytes::kPcm, 1, 8000, 16, std::string(16000, '\0'));
}

// Prepares the store and the clip files but leaves the manager to each test, because stored
// settings have to be in place before Attach() reads them.
class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A leftover "sound" or "music" of 0 would silence the manager, so every test starts with
        // an empty store and hence the defaults.
        EXPECT_TRUE(Engine::Prefs::DeleteAll());
        for (const char* name : {"button_click", "coin_get", "theme", "other_theme"})
            WriteData(std::string("sounds/") + name + ".wav", SilentWav());
        // The lists give paths without the ".wav" ending, while tests ask for a clip by its last
        // path part: "sounds/coin_get" is played as "coin_get".
        WriteData("GameData/TorviGameData.json", R"({
            "toneAudioClipList": ["sounds/button_click", "sounds/coin_get"],
            "musicAudioClipList": ["sounds/theme", "sounds/other_theme"] })");
    }

    // The manager is usable as soon as this returns, with no frame stepped: its settings are read
    // and Instance() points to it.
    AudioManager* Attach() {
        return Engine::SceneObject::Create("TorviFramework")->AddComponent<AudioManager>();
    }
    // Steps to the first frame after the next batch (batches run in frames 0, 6, 12, ...).
    void StepThroughBatch() { Step(AudioManager::kToneBatchFrames); }

    // Tones are told from music by the one-shot flag. The play log grows over the whole test, so
    // expected counts are running totals and not plays since the last check.
    static std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const auto& play : Engine::AudioSystem::Plays())
            if (play.oneShot) names.push_back(play.clip);
        return names;
    }
    // Holds one entry per start of a track. Resuming a paused track adds none, which is how the
    // tests tell a resume from a restart.
    static std::vector<Engine::AudioPlay> MusicPlays() {
        std::vector<Engine::AudioPlay> plays;
        for (const auto& play : Engine::AudioSystem::Plays())
            if (!play.oneShot) plays.push_back(play);
        return plays;
    }
};

}  // namespace

TEST_F(AudioManagerTest, SettingsComeFromTheStoreAndFirstStartWritesTheDefaults) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        bool sound, music, vibrate, leftHand;
    };
    const std::vector<Case> cases = {
        {"first start", {}, true, true, true, false},
        {"all flipped",
         {{"sound", 0}, {"music", 0}, {"vibrate", 0}, {"left_hand_status", 1}},
         false,
         false,
         false,
         true},
        {"any non-zero is on", {{"sound", 7}, {"left_hand_status", -1}}, true, true, true, true},
    };
    // Each case needs its own store and its own manager, so the turn begins by wiping the settings
    // and ends by destroying the object.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Engine::Prefs::DeleteAll());
        for (auto [key, value] : c.stored) EXPECT_TRUE(Engine::Prefs::SetInt(key, value));
        AudioManager* audio = Attach();
        EXPECT_EQ(AudioManager::Instance(), audio);
        EXPECT_EQ(audio->SoundStatus(), c.sound);
        EXPECT_EQ(audio->MusicStatus(), c.music);
        EXPECT_EQ(audio->VibrateStatus(), c.vibrate);
        EXPECT_EQ(audio->LeftHandStatus(), c.leftHand);
        // Keys that were not stored are written with their defaults on start. The last case stores
        // two keys and still finds all four.
        for (const char* key : {"sound", "music", "vibrate", "left_hand_status"})
            EXPECT_TRUE(Engine::Prefs::HasKey(key)) << key;
        Engine::SceneObject::Destroy(audio->GetSceneObject());
        // Destruction is complete only after a frame, and Instance() must be null before the next
        // case attaches another manager.
        Step();
        EXPECT_EQ(AudioManager::Instance(), nullptr);
    }
    // Relies on the last case having stored 7, as nothing wipes the store after the loop. Reading
    // 7 as "on" must not rewrite it as 1.
    EXPECT_EQ(Engine::Prefs::GetInt("sound", -1), 7) << "a stored value is kept as it was";
}

TEST_F(AudioManagerTest, EachTonePlaysOncePerBatchInRequestOrder) {
    AudioManager* audio = Attach();
    // Twelve requests for two names shrink to two plays, ordered by the first request of each
    // name.
    for (int i = 0; i < 10; ++i) audio->PlayTone("button_click");
    audio->PlayTone("coin_get");
    audio->PlayTone("button_click");
    Step();  // frame 0 is a batch
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"button_click", "coin_get"}));

    audio->PlayTone("button_click");  // waits for frame 6
    // Runs frames 1 to 5, none of which is a batch, so the total stays at two. The single step
    // after it runs frame 6 and brings the third play.
    Step(5);
    EXPECT_EQ(OneShots().size(), 2u);
    Step();
    ASSERT_EQ(OneShots().size(), 3u);
    EXPECT_EQ(Engine::AudioSystem::Plays().back().frame, 6);
}

TEST_F(AudioManagerTest, UnknownOrSilencedTonesAreNotQueued) {
    AudioManager* audio = Attach();
    audio->PlayTone("no_such_tone");
    audio->PlayTone("");
    EXPECT_EQ(Engine::Log::Count("音效不存在: no_such_tone"), 1);

    audio->SetSoundStatus(false);
    EXPECT_EQ(Engine::Prefs::GetInt("sound", -1), 0);
    audio->PlayTone("button_click");
    // Any six consecutive frames contain exactly one batch, so one passes with sound off and
    // another after it is on again. A request that had merely been held back would show up in the
    // second.
    StepThroughBatch();
    audio->SetSoundStatus(true);
    StepThroughBatch();
    EXPECT_TRUE(OneShots().empty()) << "requests made while sound was off are not replayed";
}

TEST_F(AudioManagerTest, MusicAskedForWhileOffPlaysLoopingOnceMusicIsOn) {
    // Has to precede Attach(), which reads the setting.
    EXPECT_TRUE(Engine::Prefs::SetInt("music", 0));
    AudioManager* audio = Attach();
    // Requests are recorded even though nothing may play: "other_theme" becomes the current track
    // and pushes "theme" into lastMusicName. Switching music on then starts only the current one.
    audio->PlayMusic("theme", false);
    audio->PlayMusic("other_theme", false);
    EXPECT_TRUE(MusicPlays().empty());
    EXPECT_EQ(audio->currentMusicName, "other_theme");
    EXPECT_EQ(audio->lastMusicName, "theme");

    audio->SetMusicStatus(true);
    ASSERT_EQ(MusicPlays().size(), 1u);
    EXPECT_EQ(MusicPlays()[0].clip, "other_theme");
    EXPECT_TRUE(MusicPlays()[0].loop);
    EXPECT_FLOAT_EQ(MusicPlays()[0].volume, AudioManager::kMusicVolume);
    EXPECT_EQ(Engine::Prefs::GetInt("music", -1), 1);

    audio->SetMusicStatus(false);
    EXPECT_FALSE(audio->musicAudioSource->IsPlaying());
    // The unknown name must not replace the current track. Switching music back on therefore
    // resumes "other_theme", and the number of starts stays at one.
    audio->PlayMusic("unknown", true);  // ignored without a word
    audio->SetMusicStatus(true);
    EXPECT_EQ(MusicPlays().size(), 1u);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, PausedMusicContinuesWhereItWas) {
    AudioManager* audio = Attach();
    audio->PlayMusic("theme", true);
    Engine::AudioSource& music = *audio->musicAudioSource;

    audio->PauseMusic();
    EXPECT_FALSE(music.IsPlaying());
    audio->RestoreMusic();
    EXPECT_TRUE(music.IsPlaying());

    // Pausing the whole world acts on music just as PauseMusic() does, and the matching false
    // broadcast resumes it.
    runtime->GetWorld().BroadcastPause(true);
    EXPECT_FALSE(music.IsPlaying());
    runtime->GetWorld().BroadcastPause(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(MusicPlays().size(), 1u) << "resumed, not started again";

    // Unlike a pause, a stop gives up the position, so RestoreMusic() adds a second entry to the
    // play log.
    audio->StopMusic();
    audio->RestoreMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(MusicPlays().size(), 2u) << "a stopped track starts again";
}

TEST_F(AudioManagerTest, HubTonesJoinTheCacheAndALaterDuplicateWins) {
    AudioManager* audio = Attach();
    audio->PlayTone("coin_get");  // queued under the old indexes: dropped by the rebuild
    // Shares its name with a framework tone on purpose, to provoke the duplicate. Its 800 samples
    // at 8000 Hz last a tenth of a second.
    auto hubClick = Engine::AudioClip::FromSamples("button_click", 8000, 1, std::vector<int16_t>(800));
    auto hubTone = Engine::AudioClip::FromSamples("hub_tone", 8000, 1, std::vector<int16_t>(800));
    audio->RefreshSoundCache({hubClick, hubTone}, {});

    EXPECT_EQ(Engine::Log::Count("重复添加音效文件:button_click"), 1);
    // The duplicate is appended rather than put in place of the old clip: two framework tones plus
    // two hub tones give four. Only the dictionary entry moves, so the name now leads to the hub's
    // clip.
    ASSERT_EQ(audio->toneAudioClipList.size(), 4u);
    EXPECT_EQ(audio->toneAudioClipList[audio->toneAudioClipDictionary.at("button_click")], hubClick);
    EXPECT_EQ(audio->musicAudioClipList.size(), 2u) << "the framework's music stays";
    audio->PlayTone("hub_tone");
    StepThroughBatch();
    // "coin_get" is missing here because its request was queued before the refresh.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"hub_tone"}));

    audio->RefreshSoundCache({}, {});
    EXPECT_EQ(audio->toneAudioClipList.size(), 2u) << "a refresh starts from the framework's clips";
}

TEST_F(AudioManagerTest, VibratesOnlyWhileVibrationIsOn) {
    AudioManager* audio = Attach();
    // Every level counts as one request, giving three. The count must still be three after the
    // call made with vibration off.
    for (auto level : {VibrateLevel::Light, VibrateLevel::Medium, VibrateLevel::Heavy}) audio->Vibrate(level);
    EXPECT_EQ(Engine::Haptics::RequestCount(), 3);
    audio->SetVibrateStatus(false);
    audio->Vibrate(VibrateLevel::Heavy);
    EXPECT_EQ(Engine::Haptics::RequestCount(), 3);
    EXPECT_EQ(Engine::Prefs::GetInt("vibrate", -1), 0);
}
