#pragma once
// RewardedAds: the one seam between the arcade's screens and advertising. Every screen asks here for
// a rewarded ad and for the interstitial shown when a reward popup closes without its ad; nothing
// else in the screens knows where ads come from.
//
// `done(true)` runs only after a completed ad, `done(false)` after one that was skipped, failed or
// never filled; it runs once, later, on the main thread. Callers that may be gone by then capture a
// Ref and check it.
#include <functional>
#include <string>

namespace RewardedAds {

// Shows a rewarded ad for `placement` (the asking control, for the request counts).
void Show(const std::string& placement, std::function<void(bool watched)> done);
// Whether a rewarded ad is on screen now (a button ignores presses meanwhile).
bool Showing();
// Asks for the interstitial of a closed reward popup (the "GameMiddle" placement).
void RequestPopupInterstitial();

}  // namespace RewardedAds
