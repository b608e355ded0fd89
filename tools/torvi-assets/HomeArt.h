#pragma once
// HomeArt: the "home" sprite collection: the round icon buttons of the home screen and the settings
// (sound, music, vibration, settings gear, shop cart, share, hub, cash-out), the settings switch
// faces and the light beam behind the shop's preview (white, tinted by the image colour).
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

std::vector<SpriteRecipe> HomeRecipes();

}  // namespace TorviAssets
