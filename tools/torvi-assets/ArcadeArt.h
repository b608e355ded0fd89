#pragma once
// ArcadeArt: the "arcade" sprite collection: the five level backgrounds (vertical gradients in the
// hues of the five base colours), the splash decal a bounce leaves and the soft puffs of dust, fire
// and sparkles. Splash and puffs are white, to be tinted by the renderer's colour.
#include <functional>
#include <string>
#include <vector>

#include "Picture.h"

namespace TorviAssets {

struct ArcadeSprite {
    std::string name;
    std::function<Picture()> paint;
};

constexpr int kArcadeBackgroundCount = 5;
std::vector<ArcadeSprite> ArcadeSprites();

}  // namespace TorviAssets
