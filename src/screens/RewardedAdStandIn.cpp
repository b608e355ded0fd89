/*
 * Holds at most one pending ad request and answers it by hand or by timer. A non-empty pending_ is
 * what marks an ad as showing.
 */
#include "screens/RewardedAdStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/ViewManager.h"

RewardedAdStandIn* RewardedAdStandIn::Instance() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->GetComponent<RewardedAdStandIn>() : nullptr;
}

void RewardedAdStandIn::Show(const std::string& placement, std::function<void(bool)> done) {
    // Counted before the busy test, so refused requests are included.
    ++rewardedRequests[placement];
    if (pending_) {
        Engine::Log::Warning("a rewarded ad is already on screen; the request of \"" + placement +
                             "\" is refused");
        if (done) done(false);
        return;
    }
    pending_ = std::move(done);
    placement_ = placement;
    shownFor_ = 0;
}

bool RewardedAdStandIn::Answer(bool watched) {
    if (!pending_) return false;
    // The callback is moved out and the state cleared before the call, so it may itself request
    // the next ad without being refused.
    auto done = std::move(pending_);
    pending_ = nullptr;
    placement_.clear();
    if (done) done(watched);
    return true;
}

void RewardedAdStandIn::Update() {
    if (!pending_) return;
    // Unscaled time keeps the timer running while the game's time scale is zero.
    shownFor_ += Engine::Time::UnscaledDeltaTime();
    if (shownFor_ >= kAutoCompleteSeconds) Answer(true);
}
