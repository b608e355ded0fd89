#pragma once
// RateManager: when the rate-us offer is made (a component on the framework host). It counts app
// starts under "boot_times" and remembers under "allow_rate" whether the offer may still be made.
// PopRateView asks for the offer: with offers allowed and either the 15th start reached or 2 dollars
// in the wallet, the offer is due. A due offer never opens over live play: it waits until the
// screens report a resting screen (isResting, such as the home view) and then opens through
// openRateView. The player's answer (stars submitted) stops this counter and the host's rate-us one;
// closing it without submitting leaves it to be offered when the home screen next starts.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class RateManager : public Engine::Component {
public:
    static constexpr const char* kBootTimesKey = "boot_times";
    static constexpr const char* kAllowRateKey = "allow_rate";

    // The component on the framework host, added on first use.
    static RateManager* Instance();

    void Awake() override;
    void Update() override;

    bool AllowRate() const { return allowRate; }
    void SetAllowRate(bool allow);
    void PopRateView();
    bool OfferDue() const { return offerDue_; }
    // The player answered the offer by submitting stars.
    void Answer();

    // Set by the screens: whether the screen on top is a resting one, and how to open the offer.
    std::function<bool()> isResting;
    std::function<void()> openRateView;

    int32_t bootTimes = 0;
    bool allowRate = true;
    int32_t rateBootTimes = 15;
    float rateDollarCount = 2;

private:
    bool offerDue_ = false;
};
