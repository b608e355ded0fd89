// The arithmetic of a finished level over a small table fixture: the payout-budget row, the dollar
// offer cut to the budget and rounded to cents, the coin-popup threshold, the stage row past the end
// of the table and the return to the first stage of a group of four.
#include <gtest/gtest.h>

#include "arcade/LevelRewards.h"
#include "arcade/ServicesManager.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"
#include "data/StageData.h"
#include "data/TableFixture.h"

using LevelRewardsTest = TableFixture;

TEST_F(LevelRewardsTest, PayoutRowIsTheAdsCountPlusOneAndNeverReadsPastTheTable) {
    ASSERT_TRUE(Load());  // release rows "0" and "1"
    struct Case {
        int adsCount;
        const char* row;
        int errors;
    } cases[] = {{0, "1", 0}, {1, "1", 0}, {497, "1", 0}, {498, "1", 1}, {620, "1", 1}, {-1, "0", 0}};
    for (const Case& c : cases) {
        Engine::Log::Clear();
        const ReleaseData* row = ReleaseRowForAds(c.adsCount);
        ASSERT_NE(row, nullptr) << c.adsCount;
        EXPECT_EQ(row->id, c.row) << c.adsCount;
        EXPECT_EQ(Engine::Log::Count("广告观看次数越界" + std::to_string(c.adsCount)), c.errors)
            << c.adsCount;
    }
}

TEST_F(LevelRewardsTest, TheDollarOfferIsTheStagePrizeCutToTheBudget) {
    ASSERT_TRUE(Load());
    Profile& profile = *Data().profileList[0];
    struct Case {
        float owned, budget, prize, playedReward;
        int stage, dollarStage;
        bool show;
        float dollar;
    } cases[] = {
        {0.30f, 0.50f, 0.40f, 1.0f, 3, 3, true, 0.20f},  // only what the budget still allows
        {0.00f, 1.50f, 0.40f, 1.0f, 3, 0, true, 0.40f},  // the whole prize
        {0.10f, 0.30f, 0.20f, 1.0f, 3, 0, true, 0.20f},  // exactly at the budget: rounded to cents
        {0.50f, 0.50f, 0.40f, 1.0f, 3, 0, false, 0.0f},  // the budget is spent
        {0.00f, 1.50f, 0.40f, 0.0f, 3, 0, false, 0.0f},  // the stage played pays no dollars
        {0.00f, 1.50f, 0.00f, 1.0f, 3, 0, false, 0.0f},  // the dollar stage has no prize
        {0.00f, 1.50f, 0.40f, 1.0f, 2, 3, false, 0.0f},  // the dollar stage is not reached yet
    };
    for (const Case& c : cases) {
        profile.SetDollar(c.owned);
        profile.SetStage(c.stage);
        profile.SetDollarFinishStage(c.dollarStage);
        StageData played;
        played.dollarReward = c.playedReward;
        ReleaseData budget;
        budget.dollarReleaseSum = c.budget;
        DollarCheck check = CheckDollarOffer(profile, played, c.prize, budget);
        EXPECT_EQ(check.show, c.show) << c.owned << " " << c.budget << " " << c.prize;
        EXPECT_FLOAT_EQ(check.dollar, c.dollar) << c.owned << " " << c.budget << " " << c.prize;
    }
    EXPECT_FLOAT_EQ(RoundToCents(0.1f + 0.2f), 0.30f);
    EXPECT_FLOAT_EQ(RoundToCents(1.004f), 1.00f);
}

TEST_F(LevelRewardsTest, CoinsAreOfferedUpTo600BelowTheCheapestCard) {
    EXPECT_TRUE(OffersCoins(4400, 5000));
    EXPECT_FALSE(OffersCoins(4401, 5000));
}

TEST_F(LevelRewardsTest, StagesPastTheLastRowPlayTheLastRow) {
    ASSERT_TRUE(Load());  // one stage row
    bool clamped = true;
    EXPECT_EQ(StageRowFor(0, &clamped), Data().stageDataList[0].get());
    EXPECT_FALSE(clamped);
    EXPECT_EQ(StageRowFor(7, &clamped), Data().stageDataList.back().get());
    EXPECT_TRUE(clamped);
}

TEST_F(LevelRewardsTest, ResetLevelGoesBackToTheFirstStageOfTheGroupOfFour) {
    ASSERT_TRUE(Load());
    Profile& profile = *Data().profileList[0];
    for (auto [stage, reset] : {std::pair{7, 4}, {8, 8}, {0, 0}, {3, 0}}) {
        profile.SetStage(stage);
        ServicesManager::ResetLevel();
        EXPECT_EQ(profile.Stage(), reset) << stage;
        EXPECT_EQ(RecordJson("Profile_1")["stage"], reset) << "saved at once";
    }
}
