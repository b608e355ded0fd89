#pragma once
// HubArt: the "hub" sprite collection, the sweepstakes hub's own frame: the page background, the top
// and bottom bars, the five page icons of the bottom bar and the glow of the selected one, the
// settings and piggy-bank buttons, token and dollar icons, the scratch card's frame and cell tiles,
// the lock cover with its padlock, the empty-pile cover, the raffle-ticket symbol, and the buttons
// and panel of the hub's small popups.
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HubRecipes();

}  // namespace TorviAssets
