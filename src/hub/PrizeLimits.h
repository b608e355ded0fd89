#pragma once
// PrizeLimits: what a hub prize is checked against before it is paid: the wallet, the payout budget and
// whether dollar prizes are offered at all. Taken once per spin or deal, so a choice sees one consistent
// picture; the outcome functions read only these values and never the profile itself.
#include <cstdint>

class GlimraReleaseManager;
class Profile;

struct PrizeLimits {
    int32_t coin = 0;          // tokens in the wallet (the profile's Coin)
    float dollar = 0;          // dollars in the wallet (the profile's Dollar)
    float coinRelease = 0;     // token budget: the largest token prize allowed
    float dollarRelease = 0;   // dollar budget: the largest dollar prize allowed
    bool haveCashOut = false;  // dollar prizes and cash-out are offered to this install
};

// The limits as they stand now.
PrizeLimits CurrentPrizeLimits(const Profile& profile, const GlimraReleaseManager& release, bool haveCashOut);
