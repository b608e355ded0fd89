#pragma once
// WavFile: a Sound as the bytes of a RIFF/WAVE file, 16-bit signed PCM, mono, 44.1 kHz, the one
// format the game's audio loader is asked to read.
#include <string>

#include "Synth.h"

namespace TorviAssets {

std::string EncodeWav(const Sound& sound);

}  // namespace TorviAssets
