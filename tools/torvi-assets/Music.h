#pragma once
// Music: the background loop of the game, "background": four bars at 120 beats per minute (8 s) of
// bass, chords, an arpeggio and drums over A minor - F - C - G. It loops without a seam: the tails
// of the last notes are mixed into the start of the loop.
#include "Synth.h"

namespace TorviAssets {

Sound MakeBackgroundMusic();

}  // namespace TorviAssets
