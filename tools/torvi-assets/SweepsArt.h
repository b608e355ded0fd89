#pragma once
// SweepsArt: the "sweeps" sprite collection of the hub's lotto, raffles, leaderboard and cash-out:
// blue and red lotto balls with their highlight and empty slot, the lotto board and ticket row, the
// raffle item frames (running and drawn), the lucky-light cells, the trophy and podium, a player
// silhouette, and the cash and gift cards of the redeem view.
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> SweepsRecipes();

}  // namespace TorviAssets
