#include "hub/PrizeLimits.h"

#include "data/Profile.h"
#include "hub/GlimraReleaseManager.h"

PrizeLimits CurrentPrizeLimits(const Profile& profile, const GlimraReleaseManager& release,
                               bool haveCashOut) {
    return {profile.Coin(), profile.Dollar(), release.CoinRelease(), release.DollarRelease(), haveCashOut};
}
