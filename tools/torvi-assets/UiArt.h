#pragma once
// UiArt: the "ui" sprite collection: buttons in three colours, panels, currency icons (coin, token,
// dollar, ticket), stars, lock, check mark, close and back buttons, a plain white square for tinted
// backgrounds, the loading spinner and the ball. Stretchable frames carry nine-slice insets. White
// pictures (white, dot, spinner) are meant to be tinted by the image colour.
#include <functional>
#include <string>
#include <vector>

#include "Picture.h"

namespace TorviAssets {

struct UiSprite {
    std::string name;
    std::function<Picture()> paint;
};

std::vector<UiSprite> UiSprites();

}  // namespace TorviAssets
