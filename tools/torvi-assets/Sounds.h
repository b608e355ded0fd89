#pragma once
// Sounds: the short sounds of the game. Tones are the clips the framework's audio manager plays by
// name ("button_click", "coin_get", ...); effects are the clips of the arcade's sound player, named
// after its clip fields ("jump", "normalBreakStack", ...). Every sound is synthesised (Synth.h).
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace TorviAssets {

struct NamedSound {
    std::string name;
    std::function<Sound()> make;
};

std::vector<NamedSound> Tones();
std::vector<NamedSound> Effects();

}  // namespace TorviAssets
