#pragma once
// AdViews: the scene objects of the ad stand-in (engine/sdk/AdMediation.h), each a root canvas above
// every other canvas, kept across scene loads: the full-screen ad and the banner strip. Both start
// with a full-cover graphic that takes ray casts, so taps never reach the game below.
#include <functional>
#include <string>

#include "engine/render/Color.h"

namespace Engine {

class SceneObject;
class Text;

struct FullScreenAdView {
    SceneObject* root = nullptr;
    Text* countdown = nullptr;
    SceneObject* closeButton = nullptr;  // inactive until the skip delay has passed
};

// The full-screen ad of a kind ("Interstitial", "Rewarded"); `art` picks one of the sponsor cards.
// `onClose` runs when the player clicks the close button.
FullScreenAdView BuildFullScreenAd(const std::string& kindLabel, int art, std::function<void()> onClose);
// The banner: a strip of `background` along the bottom edge with the sponsor banner art.
SceneObject* BuildBanner(Color background);

}  // namespace Engine
