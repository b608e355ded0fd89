#pragma once
// RewardedAds: the one seam between the arcade's screens and advertising. Screens wire their
// rewarded-ad buttons and ask for the interstitial of a closed reward popup here; nothing else in
// the screens knows where ads come from (today the ads facade and its rewarded-ad button).
//
// A rewarded-ad button runs `onCompleted` only after a completed ad and only while the button still
// exists; presses while it waits for an ad start nothing new. Callers that may be gone by the time
// the ad ends capture a Ref and check it.
#include <functional>

namespace Engine {
class SceneObject;
}

namespace RewardedAds {

// Wires the rewarded-ad button on `button` (its template gives it one); a later call replaces the
// callback. A button without one is logged and pays nothing.
void InitButton(Engine::SceneObject* button, std::function<void()> onCompleted);
// Asks for the interstitial of a reward popup closed without its ad.
void RequestPopupInterstitial();

}  // namespace RewardedAds
