/*
 * Builds the whole file image in one string: a 44-byte header with its numbers written lowest byte
 * first, then two bytes per sample.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TorviAssets {

namespace {

void Put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((v >> shift) & 0xff));
}

}  // namespace

std::string EncodeWav(const Sound& sound) {
    constexpr uint16_t kChannels = 1, kBits = 16;
    const uint32_t dataBytes = uint32_t(sound.samples.size() * sizeof(int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows this field: 100 samples make 200 data bytes, so 236 is
    // written here.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);  // size of the format chunk
    Put16(out, 1);   // PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kChannels * kBits / 8);  // bytes per second
    Put16(out, kChannels * kBits / 8);                // bytes per frame
    Put16(out, kBits);
    out += "data";
    Put32(out, dataBytes);
    for (float s : sound.samples) {
        // Clamping comes first, so a sample of 1.7 becomes 32767 instead of wrapping round in the
        // 16-bit cast.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

}  // namespace TorviAssets
