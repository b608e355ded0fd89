/*
 * Checks how an AudioSource starts, pauses, stops and ends its clip, using a backend without sound
 * so that no audio device is needed. Time moves when a test calls Advance or Step, which makes the
 * end of a clip exact to test. What was started is read from the record in AudioSystem::Plays(),
 * and what is still sounding from the source or from the voices of the backend. AudioSystem is
 * shared by the whole process, so the fixture installs a new backend and resets volume and record
 * before each test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "WavBytes.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace {
using namespace Engine;

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        silent = InstallSilent();
        // The listener volume outlives a change of backend, so a new backend alone would still
        // have the volume of the test before.
        AudioSystem::SetListenerVolume(1);
        AudioSystem::ClearPlays();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the audio goes first, then the engine it runs on.
        AudioSystem::Stop();
        EngineFixture::TearDown();
    }

    static SilentAudioBackend* InstallSilent() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The pointer is taken before the move, which hands ownership to AudioSystem. It is for
        // looking at the backend while that one is installed; after another install, use the new
        // pointer.
        SilentAudioBackend* raw = backend.get();
        AudioSystem::Install(std::move(backend));
        return raw;
    }
    // The object's name matters: it turns up as the source in the play record and in warnings.
    static AudioSource* MakeSource(const std::string& name) {
        return SceneObject::Create(name)->AddComponent<AudioSource>();
    }
    // A mono clip of `seconds` at 1000 frames per second.
    static std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
        // 0.5 s gives 500 frames of silence. Rounding is needed because a float product can fall
        // just below the whole number, and the cast alone would then lose a frame.
        return AudioClip::FromSamples(name, 1000, 1,
                                      std::vector<int16_t>(size_t(std::lround(seconds * 1000))));
    }

    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioSourceTest, PlayIsRecordedAndEndsAfterItsLengthAtItsPitch) {
    AudioSource* source = MakeSource("Ball");
    source->SetClip(MakeClip("jump", 0.5f));
    source->SetVolume(0.8f);
    source->SetPitch(2);
    source->Play();

    ASSERT_EQ(AudioSystem::Plays().size(), 1u);
    const AudioPlay& play = AudioSystem::Plays().back();
    EXPECT_EQ(play.clip, "jump");
    EXPECT_EQ(play.source, "Ball");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_FLOAT_EQ(play.pitch, 2);
    EXPECT_FALSE(play.loop || play.oneShot || play.muted);

    EXPECT_TRUE(source->IsPlaying());
    // At pitch 2 the clip of 0.5 s lasts 0.25 s, so it still plays after 0.2 s and is over after
    // 0.3 s.
    Advance(0.2f);  // 0.4 s of the clip at double speed
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangedMidwayStretchesOnlyTheRest) {
    AudioSource* source = MakeSource("Ball");
    source->SetClip(MakeClip("roll", 1.0f));
    source->Play();
    Advance(0.5f);
    source->SetPitch(0.5f);  // the remaining half second now takes one second
    // After 0.8 s at half speed 0.4 s of the remaining 0.5 s are done; another 0.3 s would cover
    // 0.15 s and so passes the end.
    Advance(0.8f);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.3f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndStopEndsEvenALoop) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(MakeClip("theme", 0.5f));
    source->Play();
    Advance(0.25f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Longer than the whole clip, so it would be over if time counted during the pause.
    Advance(1.0f);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    // Together with the 0.25 s before the pause this makes 0.4 s of 0.5 s; the next step brings it
    // to 0.6 s.
    Advance(0.15f);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.2f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Time for four rounds of the clip, so it can still be playing only because it loops.
    Advance(2.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();  // nothing to continue after a stop
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsUseTheSourceVolumePitchAndMute) {
    AudioSource* source = MakeSource("Tones");
    auto coin = MakeClip("coin_get", 0.2f);
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    // The volume of the source and that of the call are multiplied: 0.5 * 0.4 = 0.2.
    source->PlayOneShot(coin, 0.4f);
    // Muting comes after the first one-shot, whose record must stay unmuted. The second is still
    // recorded, with its muted flag set.
    source->SetMute(true);
    source->PlayOneShot(coin);

    ASSERT_EQ(AudioSystem::Plays().size(), 2u);
    const AudioPlay& first = AudioSystem::Plays()[0];
    EXPECT_EQ(first.clip, "coin_get");
    EXPECT_FLOAT_EQ(first.volume, 0.2f);
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_TRUE(first.oneShot);
    EXPECT_FALSE(first.muted);
    EXPECT_TRUE(AudioSystem::Plays()[1].muted);
    EXPECT_FALSE(source->IsPlaying());  // one-shots are not the main clip

    source->SetClip(MakeClip("theme", 1.0f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());  // muted sources keep playing, silently
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    AudioSource* source = MakeSource("Any");
    // One asked value goes to volume, pitch and listener volume, each with its own limits: 1.5 is
    // too much for a volume, which stops at 1, but fine as a pitch. NaN must end at the lower
    // limit; comparisons with it are false, so a plain clamp would let it through.
    const struct {
        float asked, volume, pitch;
    } cases[] = {
        {1.5f, 1.0f, 1.5f},
        {-1.0f, 0.0f, AudioSource::kMinPitch},
        {0.0f, 0.0f, AudioSource::kMinPitch},
        {9.0f, 1.0f, AudioSource::kMaxPitch},
        {NAN, 0.0f, AudioSource::kMinPitch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        source->SetVolume(c.asked);
        source->SetPitch(c.asked);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume);
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch);
        AudioSystem::SetListenerVolume(c.asked);
        // Read from the backend, to show that the limited value really arrives there.
        EXPECT_FLOAT_EQ(silent->ListenerGain(), c.volume);
    }
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops) {
    SceneObject* object = SceneObject::Create("Music");
    // Inactive before the component is added, so that clip and loop can be set before the source
    // wakes up and starts to play.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(MakeClip("theme", 1.0f));
    source->SetLoop(true);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    Log::Clear();
    source->Play();  // an inactive source stays quiet
    EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 1);
    // The one entry comes from the activation above; the refused Play must not add another.
    EXPECT_EQ(AudioSystem::Plays().size(), 1u);

    source->SetPlayOnAwake(false);
    object->SetActive(true);
    // With playOnAwake off, activating the object neither starts the clip nor continues the loop
    // that was stopped.
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    SceneObject::Destroy(object);
    // The object is gone after a frame has run, and the source pointer must not be used from then
    // on. The check therefore asks the backend for its voices.
    Step();
    EXPECT_EQ(silent->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureTheSource) {
    // The component types must be registered before the template is built, or the name
    // "AudioSource" in it would mean nothing to the engine.
    RegisterAudioComponents(runtime->Types());
    // 8000 frames at a rate of 8000 make one second of silence.
    WriteData("Audio/music_home.wav",
              WavBytes::Wav(WavBytes::kPcm, 1, 8000, 16, WavBytes::Bytes(std::vector<int16_t>(8000))));
    WriteData("Sound/Music.json", R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Audio/music_home", "loop": true, "volume": 0.5, "pitch": 1.25}]})");
    SceneObject* object = Instantiate("Sound/Music");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());  // playOnAwake is on unless a template turns it off
    ASSERT_EQ(AudioSystem::Plays().size(), 1u);
    const AudioPlay& play = AudioSystem::Plays().back();
    EXPECT_EQ(play.clip, "music_home");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
}

TEST_F(AudioSourceTest, SourcesMoveToANewBackendAndKeepTheListenerVolume) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(MakeClip("theme", 1.0f));
    source->Play();
    // Set while the first backend is installed; AudioSystem has to keep the value and pass it to
    // the next one.
    AudioSystem::SetListenerVolume(0.3f);

    SilentAudioBackend* next = InstallSilent();
    EXPECT_FLOAT_EQ(next->ListenerGain(), 0.3f);
    EXPECT_FALSE(source->IsPlaying());  // its voice went with the old backend
    // The source keeps its clip and settings, so a new Play is enough to get a voice in the new
    // backend.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(next->VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, PlayingNothingIsAWarningNotARecord) {
    AudioSource* source = MakeSource("Empty");
    Log::Clear();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 2);
    // Both warnings, for the missing clip and for the null one-shot, must quote the name of the
    // source.
    EXPECT_EQ(Log::Count("\"Empty\""), 2);
    EXPECT_TRUE(AudioSystem::Plays().empty());
}

}  // namespace
