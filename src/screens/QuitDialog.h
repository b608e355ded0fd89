#pragma once
// QuitDialog: what the back key does for the whole game, and how the rate-us offer reaches the
// screen. With a two-button dialog open the back key closes the top view; otherwise it asks for the
// end-of-game interstitial and opens the quit dialog (localized text "1000"), whose OK ends the
// program. The rate-us offer opens only over the home screen with no popup above it.
namespace QuitDialog {

constexpr const char* kMessageKey = "1000";

// The host's back-key handler.
void OnBackKey();
// Hands OnBackKey to the framework host.
void Install();
// Tells the rating manager when the screen rests (the home view, no popup) and how to open the offer.
void HookRateOffer();

}  // namespace QuitDialog
