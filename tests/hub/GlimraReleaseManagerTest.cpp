// The hub's payout budget over the release rows of the table fixture ("0": 1000 tokens and 1.5 dollars,
// "1": 2000 and 2.5): the row whose id is the ads count, and nothing once no row matches.
#include <gtest/gtest.h>

#include "data/Profile.h"
#include "data/TableFixture.h"
#include "hub/GlimraReleaseManager.h"
#include "hub/PrizeLimits.h"

using GlimraReleaseManagerTest = TableFixture;

TEST_F(GlimraReleaseManagerTest, TheBudgetIsTheRowOfTheAdsCountOrNothing) {
    ASSERT_TRUE(Load());
    Profile& profile = *Data().profileList[0];
    const GlimraReleaseManager release(Data(), profile);
    struct Case {
        int adsCount;
        float coin, dollar;
    } cases[] = {{0, 1000, 1.5f}, {1, 2000, 2.5f}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        profile.SetAdsCount(c.adsCount);
        EXPECT_FLOAT_EQ(release.CoinRelease(), c.coin) << c.adsCount;
        EXPECT_FLOAT_EQ(release.DollarRelease(), c.dollar) << c.adsCount;
    }
    profile.SetAdsCount(1);
    profile.SetCoin(42);
    const PrizeLimits limits = CurrentPrizeLimits(profile, release, true);
    EXPECT_EQ(limits.coin, 42);
    EXPECT_FLOAT_EQ(limits.coinRelease, 2000);
    EXPECT_FLOAT_EQ(limits.dollarRelease, 2.5f);
    EXPECT_TRUE(limits.haveCashOut);
}
