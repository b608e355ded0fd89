#pragma once
// RewardedAdStandIn: the desktop stand-in behind RewardedAds until the ad facades join the build. A
// request waits on screen until it is answered: the automation driver completes or skips it, and a
// player at the window sees it complete on its own after kAutoCompleteSeconds. It also counts the
// requests per placement and the interstitials asked for.
//
// Lifetime: a component of the UI root (ViewManager), so a pending answer outlives the views.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

class RewardedAdStandIn : public Engine::Component {
public:
    static constexpr float kAutoCompleteSeconds = 15.0f;

    // The stand-in of the UI root, or nullptr without one.
    static RewardedAdStandIn* Instance();

    void Show(const std::string& placement, std::function<void(bool watched)> done);
    bool Showing() const { return bool(pending_); }
    const std::string& ShowingPlacement() const { return placement_; }
    float SecondsLeft() const { return pending_ ? kAutoCompleteSeconds - shownFor_ : 0.0f; }
    // Ends the ad on screen: completed (`watched`) or closed early. False when none is showing.
    bool Answer(bool watched);

    void RequestInterstitial(const std::string& placement) { ++interstitialRequests[placement]; }

    std::map<std::string, int> rewardedRequests;
    std::map<std::string, int> interstitialRequests;

    void Update() override;

private:
    std::function<void(bool)> pending_;
    std::string placement_;
    float shownFor_ = 0;
};
