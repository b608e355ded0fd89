#pragma once
// HubStartArt: the "hubstart" sprite collection of the hub's own start scene: its backdrop (a deep
// violet field with soft gold rays) and the no-network sign of its retry panel.
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HubStartRecipes();

}  // namespace TorviAssets
