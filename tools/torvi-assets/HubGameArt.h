#pragma once
// HubGameArt: the "hubgame" sprite collection: the hub's prize wheels and the home-spin machine.
//   wheel_normal, wheel_gold   discs of 18 cells, cell i centred i * 20 degrees clockwise from the top
//   rim_normal, rim_gold       the rim with its lamps, laid over the disc
//   pointer                    the pointer above the disc, tip down
//   gold_icon                  the cell art of the switch to the gold wheel
//   reel_disc                  one reel: ten symbol plates, plate i centred i * 36 degrees clockwise
//   reel_window                the frame of the window a reel shows its symbol through
//   machine                    the body of the three-reel machine
//   win_light                  the glow that blinks over the machine on a win (white-yellow, soft)
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HubGameRecipes();

}  // namespace TorviAssets
