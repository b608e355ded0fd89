#pragma once
// HubStartArt: the "hubstart" sprite collection of the hub's own start scene: its backdrop, a deep
// violet field with soft gold rays.
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HubStartRecipes();

}  // namespace TorviAssets
