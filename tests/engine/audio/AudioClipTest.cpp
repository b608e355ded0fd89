/*
 * Checks how WAV bytes become 16-bit clips and how clips behave when loaded as resources. The
 * plain tests build files in memory and hand them straight to the decoder, or make clips from
 * ready samples. The resource tests write files to the fixture's data folder and load them by
 * path, which reads only the header at first. Asking for samples or length then triggers the
 * decoding, so a damaged body shows up later than a missing file. Several tests count log entries,
 * so they clear the shared log before the step they measure.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WavBytes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {
using Engine::AudioClip;

using WavBytes::Bytes;
using WavBytes::kFloat;
using WavBytes::kPcm;
using WavBytes::Wav;

// A WAV file and what it must decode to, with channels interleaved in the samples.
struct DecodeCase {
    const char* name;
    std::string wav;
    int rate;
    int channels;
    std::vector<int16_t> samples;  // expected, within `tolerance`
    // Largest allowed difference per sample, in 16-bit steps; zero where 16-bit input must pass
    // through unchanged.
    int tolerance;
};

TEST(AudioClipTest, DecodesWavLayoutsIntoSixteenBitPcm) {
    // Unsigned 8-bit samples are centred on 128 and scaled by 256: 0x80 gives 0, 0xff gives 127 *
    // 256 = 32512 and 0x00 gives -32768. That string needs its explicit length because it contains
    // a zero byte. Floats are scaled by 32768, so 0.5 gives 16384.
    const DecodeCase cases[] = {
        {"16-bit mono",
         Wav(kPcm, 1, 22050, 16, Bytes<int16_t>({0, 1000, -1000, 32767, -32768})),
         22050,
         1,
         {0, 1000, -1000, 32767, -32768},
         0},
        {"8-bit unsigned",
         Wav(kPcm, 1, 8000, 8, std::string("\x80\xff\x00", 3)),
         8000,
         1,
         {0, 32512, -32768},
         1},  // converted through float, so 255 may land one step short
        {"16-bit stereo keeps channel order",
         Wav(kPcm, 2, 44100, 16, Bytes<int16_t>({100, -100, 200, -200})),
         44100,
         2,
         {100, -100, 200, -200},
         0},
        {"32-bit float",
         Wav(kFloat, 1, 48000, 32, Bytes<float>({0.5f, -1.0f, 0.0f})),
         48000,
         1,
         {16384, -32768, 0},
         2},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<AudioClip> clip;
        ASSERT_TRUE(AudioClip::DecodeWav(c.wav, "tone", clip));
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        // Stops here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(clip->Samples().size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(clip->Samples()[i], c.samples[i], c.tolerance) << i;
    }
}

TEST(AudioClipTest, SurroundIsMixedDownToStereoAndLengthFollowsTheRate) {
    // 66150 samples over six channels are 11025 frames, and 11025 / 22050 Hz is 0.5 seconds. The
    // frame count must survive the mixdown, although the number of samples shrinks to a third.
    std::vector<int16_t> frames(6 * 11025, 1000);  // half a second of six channels
    std::shared_ptr<AudioClip> clip;
    ASSERT_TRUE(AudioClip::DecodeWav(Wav(kPcm, 6, 22050, 16, Bytes(frames)), "surround", clip));
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 11025u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST(AudioClipTest, UndecodableInputIsAClearError) {
    const std::string wav = Wav(kPcm, 1, 8000, 16, Bytes<int16_t>({1, 2}));
    std::string lying = wav;  // the data chunk's size (after "data") claims 2 GB
    const size_t data = lying.find("data");
    ASSERT_NE(data, std::string::npos);
    // The size follows the four letters of the chunk's name, lowest byte first, so these bytes
    // read as 0x7fffffff. The decoder must compare it with the bytes really present before relying
    // on it.
    lying.replace(data + 4, 4, std::string("\xff\xff\xff\x7f", 4));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a part of the error, or nullptr
    };
    // Twenty bytes hold the 12-byte RIFF header and the 8-byte head of the "fmt " chunk, so that
    // file ends before the first format field. Cases without a reason only have to fail and name
    // the clip.
    const Case cases[] = {
        {"empty", "", nullptr},
        {"not a wav", "hello, this is text", nullptr},
        {"header cut short", wav.substr(0, 20), nullptr},
        {"unknown encoding", Wav(0x1234, 1, 8000, 16, Bytes<int16_t>({1, 2})), "compressed"},
        {"compressed samples", Wav(0x11, 1, 8000, 4, std::string(64, '\x11')), "compressed"},
        {"a data chunk larger than the file", lying, "claims more bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<AudioClip> clip;
        Engine::Result<> decoded = AudioClip::DecodeWav(c.bytes, "broken", clip);
        EXPECT_FALSE(decoded);
        // The name given by the caller must appear in quotes, so that a log line tells which sound
        // is broken.
        EXPECT_NE(decoded.error.find("\"broken\""), std::string::npos) << decoded.error;
        if (c.reason) {
            EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
        }
        // A failed decode leaves the output pointer null, so no half-built clip gets out.
        EXPECT_EQ(clip, nullptr);
    }
}

TEST(AudioClipTest, FromSamplesRejectsImpossibleShapes) {
    // The echo switch is shared by the whole process, so it is turned back on at the end.
    Engine::Log::SetEchoToStderr(false);
    EXPECT_NE(AudioClip::FromSamples("ok", 8000, 2, {1, 2, 3, 4}), nullptr);
    // Three samples in two channels leave the second frame without its right half.
    EXPECT_EQ(AudioClip::FromSamples("half frame", 8000, 2, {1, 2, 3}), nullptr);
    // Only one or two channels are accepted here; the decoder can take six because it mixes them
    // down to stereo first.
    EXPECT_EQ(AudioClip::FromSamples("three channels", 8000, 3, {1, 2, 3}), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("no rate", 0, 1, {1}), nullptr);
    Engine::Log::SetEchoToStderr(true);
}

class AudioClipResourceTest : public EngineFixture {};

TEST_F(AudioClipResourceTest, LoadsByResourcePathAndNamesTheClipAfterIt) {
    WriteData("Audio/button_click.wav", Wav(kPcm, 1, 8000, 16, Bytes<int16_t>({5, 6, 7})));
    auto clip = AudioClip::LoadResource("Audio/button_click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "button_click");
    EXPECT_EQ(clip->FrameCount(), 3u);
    // Compares pointers: the second load must return the same clip, not an equal copy.
    EXPECT_EQ(AudioClip::LoadResource("Audio/button_click"), clip);  // cached
}

// A backend that copied the samples lets the clip drop them: what is known of the sound stays, and
// the samples are read again from the file when asked for. Clips made from samples keep theirs.
TEST_F(AudioClipResourceTest, ReleasedSamplesAreReadAgainFromTheFile) {
    WriteData("Audio/tone.wav", Wav(kPcm, 2, 8000, 16, Bytes<int16_t>({5, 6, 7, 8})));
    auto clip = AudioClip::LoadResource("Audio/tone");
    ASSERT_NE(clip, nullptr);
    // Reading the samples first makes sure they are decoded, so the release below has something to
    // drop.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{5, 6, 7, 8}));
    clip->ReleaseSamples();
    // Frame count, channels and rate must stay right after the release, because they describe the
    // sound and not the buffer.
    EXPECT_EQ(clip->FrameCount(), 2u);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{5, 6, 7, 8}));

    // This clip has no file to read from again, so releasing must leave its samples alone.
    auto made = AudioClip::FromSamples("made", 8000, 1, {1, 2});
    made->ReleaseSamples();
    EXPECT_EQ(made->Samples(), (std::vector<int16_t>{1, 2}));
}

TEST_F(AudioClipResourceTest, MissingOrBrokenFileIsALoggedErrorAndNoClip) {
    WriteData("Audio/broken.wav", "not a wav");
    for (const char* path : {"Audio/missing", "Audio/broken"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the counts below belong to this load alone.
        Engine::Log::Clear();
        EXPECT_EQ(AudioClip::LoadResource(path), nullptr);
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);
        // The single error must contain the resource path that was asked for.
        EXPECT_EQ(Engine::Log::Count(path), 1);
    }
    // Loading by file path hands the error back in the result, and it must contain the full path.
    std::shared_ptr<AudioClip> clip;
    Engine::Result<> loaded = AudioClip::LoadWav(temp.File("nowhere.wav"), clip);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find(temp.File("nowhere.wav")), std::string::npos) << loaded.error;
}

TEST_F(AudioClipResourceTest, ABodyThatFailsToDecodeOnFirstUseIsALoggedErrorAndSilence) {
    // Only the header is read when loading; the rest waits until the samples are needed.
    WriteData("Audio/cut.wav", std::string("RIFF\x04\0\0\0WAVE", 12) + "junk");
    Engine::Log::Clear();
    // The 12 header bytes are a valid RIFF/WAVE start, so loading succeeds; the "junk" after them
    // can only fail in the decoder.
    auto clip = AudioClip::LoadResource("Audio/cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
    // The first question runs the decoder, which fails and logs. The clip must remember this, so
    // that asking for the length next gives zero without a second attempt and a second error.
    EXPECT_EQ(clip->FrameCount(), 0u);
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);  // once, not per question
    EXPECT_EQ(Engine::Log::Count("cut"), 1);
}

}  // namespace
