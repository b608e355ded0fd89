#pragma once
// HubPopupArt: the "hubpopup" sprite collection: the hub's piggy bank and balloon, the three banner
// entries (daily reward, social login bonus, leaderboard), the daily ladder's day tiles (waiting and
// reached), the side panel and its frame, the default avatar, the trophy of the ranking line, and the
// warning and no-network icons of the error popups.
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HubPopupRecipes();

}  // namespace TorviAssets
