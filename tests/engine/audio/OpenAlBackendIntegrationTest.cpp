/*
 * Runs the OpenAL backend on a device without output and checks how the audio system picks its
 * backend at start. Each backend test opens its own backend, creates voices on it and follows
 * their state through play, pause, stop and destroy calls. A voice has one main clip, while
 * one-shots from all voices draw on a shared, capped set of sources. The start tests go through
 * the audio system instead and expect the silent backend, either because no device opens or
 * because the run is headless. The driver variable has to be set before OpenAL is first used in a
 * process.
 */
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
using namespace Engine;

// OpenAL Soft reads its driver list once, at its first use in the process: "null" is a real mixing
// device with no output, so the whole OpenAL path runs on machines without a sound card.
class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Overwrites a value from the environment, so the tests do not depend on the machine's own
        // driver choice.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        backend = OpenAlBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
    }

    // 240000 samples at 8000 Hz last 30 seconds, so a clip does not run out while a test still
    // expects it to play.
    static std::shared_ptr<AudioClip> LongClip(const std::string& name) {
        return AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(8000 * 30, 1000));
    }

    std::unique_ptr<OpenAlBackend> backend;
};

TEST_F(OpenAlBackendTest, MainClipFollowsPlayPauseResumeAndStop) {
    auto voice = backend->CreateVoice();
    auto clip = LongClip("theme");
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->Play(voice, clip, {0.5f, 1.5f, true});
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Pause(voice);
    // A paused voice counts as not playing, though it can still be resumed.
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->Resume(voice);
    EXPECT_TRUE(backend->IsPlaying(voice));
    // New settings reach the running clip without stopping it.
    backend->Apply(voice, {0.0f, 0.5f, false});
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    // Resume continues only what was paused; after a stop it must not start the clip again.
    backend->Resume(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->DestroyVoice(voice);
    // Asking about a destroyed voice is allowed and answers false.
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(OpenAlBackendTest, OneShotsAreCappedAndStopCutsThemAll) {
    auto first = backend->CreateVoice();
    auto second = backend->CreateVoice();
    auto clip = LongClip("coin_adding");
    // Ten more than the cap, shared evenly by the two voices. The ten oldest are cut, five from
    // each voice, so each keeps half of the sources.
    for (int i = 0; i < OpenAlBackend::kMaxOneShotSources + 10; ++i)
        backend->PlayOneShot(i % 2 ? first : second, clip, 0.5f, {});
    EXPECT_EQ(backend->OneShotCount(), OpenAlBackend::kMaxOneShotSources);  // the oldest were cut

    // Stopping a voice ends its own one-shots only, so the other voice's half plays on.
    backend->Stop(first);
    EXPECT_EQ(backend->OneShotCount(), OpenAlBackend::kMaxOneShotSources / 2);
    // Destroying a voice ends its one-shots too, which brings the count to zero.
    backend->DestroyVoice(second);
    EXPECT_EQ(backend->OneShotCount(), 0);
    // The freed sources serve new one-shots.
    backend->PlayOneShot(first, clip, 1.0f, {});
    EXPECT_EQ(backend->OneShotCount(), 1);
}

TEST_F(OpenAlBackendTest, ClipsReplacedWhilePlayingAndEmptyClipsAreHarmless) {
    auto voice = backend->CreateVoice();
    // The test keeps no pointer to these clips, so the backend must hold what it plays and cope
    // with replacing it twenty times in a row.
    for (int i = 0; i < 20; ++i) backend->Play(voice, LongClip("clip" + std::to_string(i)), {});
    EXPECT_TRUE(backend->IsPlaying(voice));
    // An empty clip still replaces the previous one, so the voice falls silent instead of playing
    // on.
    backend->Play(voice, AudioClip::FromSamples("empty", 8000, 1, {}), {});
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->PlayOneShot(voice, AudioClip::FromSamples("empty", 8000, 2, {}), 1.0f, {});
    EXPECT_EQ(backend->OneShotCount(), 0);
    // A null clip is accepted and leaves the voice not playing.
    backend->Play(voice, nullptr, {});
    EXPECT_FALSE(backend->IsPlaying(voice));
}

// Runs in a fresh process so that OpenAL starts with a driver list that finds no device.
TEST(AudioSystemStartTest, NoSoundDeviceMeansOneWarningAndSilence) {
    // This style runs the test program again for the child instead of only forking, so the child
    // does not inherit an OpenAL that has already read its drivers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations inside the child would not reach this process, so it reports its verdict
    // through the exit code.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Log::SetEchoToStderr(false);
            App::SetHeadless(false);
            Runtime runtime;
            AudioSystem::Start();
            bool silent = std::string(AudioSystem::Backend().Name()) == "silent";
            bool oneWarning = Log::CountLevel(LogLevel::Warning) == 1 && Log::Count("plays silently") == 1;
            std::exit(silent && oneWarning ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AudioSystemStartTest, HeadlessRunsAreSilentWithoutTouchingTheDevice) {
    App::SetHeadless(true);
    // Warnings left by earlier tests would spoil the count of zero below.
    Log::Clear();
    Runtime runtime;
    AudioSystem::Start();
    EXPECT_STREQ(AudioSystem::Backend().Name(), "silent");
    EXPECT_EQ(Log::CountLevel(LogLevel::Warning), 0);
    // Stops the audio system while the runtime, destroyed at the end of the scope, still exists.
    AudioSystem::Stop();
}

}  // namespace
