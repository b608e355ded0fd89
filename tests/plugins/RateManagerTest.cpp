// When the rate-us offer is due, that it waits for a resting screen, and that an answer ends both
// rating counters.
#include <gtest/gtest.h>

#include "framework/TorviGameFramework.h"
#include "plugins/PluginFixture.h"
#include "plugins/RateManager.h"

namespace {

// Checks when the rating offer falls due and when it opens, with the manager's two callbacks tied
// to plain fields: `resting` is what the game would say of the screen, `opened` counts the
// openings. Start stores the boot count, fetches the manager and hooks it up; PopRateView then
// raises the offer, which waits through the stepped frames until the screen rests.
class RateManagerTest : public PluginFixture {
protected:
    RateManager* Start(int earlierBoots) {
        EXPECT_TRUE(Engine::Prefs::SetInt(RateManager::kBootTimesKey, earlierBoots));
        RateManager* rate = RateManager::Instance();
        rate->isResting = [this] { return resting; };
        rate->openRateView = [this] { ++opened; };
        return rate;
    }
    bool resting = false;
    int opened = 0;
};

TEST_F(RateManagerTest, TheOfferIsDueFromTheFifteenthStartOrWithTwoDollars) {
    struct Case {
        int earlierBoots;
        float dollar;
        bool allowed;
        bool due;
    };
    // The limits are tried from both sides: 13 earlier boots make this the 14th start and 14 the
    // 15th, 1.9 dollars is short and 2.0 is enough. The last case meets both conditions, but the
    // switched-off flag wins.
    for (const Case& c : {Case{13, 0, true, false}, Case{14, 0, true, true}, Case{0, 1.9f, true, false},
                          Case{0, 2.0f, true, true}, Case{20, 5, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.earlierBoots << " boots, " << c.dollar << " dollars");
        NewRuntime();
        ASSERT_TRUE(Engine::Prefs::SetInt(RateManager::kAllowRateKey, c.allowed ? 1 : 0));
        Player().SetDollar(c.dollar);
        RateManager* rate = Start(c.earlierBoots);
        EXPECT_EQ(rate->bootTimes, c.earlierBoots + 1);
        rate->PopRateView();
        EXPECT_EQ(rate->OfferDue(), c.due);
    }
}

TEST_F(RateManagerTest, TheOfferWaitsForARestingScreen) {
    RateManager* rate = Start(20);
    rate->PopRateView();
    Step(5);
    EXPECT_EQ(opened, 0) << "not over live play";
    resting = true;
    Step(1);
    EXPECT_EQ(opened, 1);
    Step(5);
    EXPECT_EQ(opened, 1);
}

TEST_F(RateManagerTest, AnAnswerStopsBothRatingCounters) {
    auto* host = TorviGame::TorviGameFramework::Instance();
    host->bootUpTimes = 12;
    // True beforehand, so the later false can only come from the answer.
    EXPECT_TRUE(host->AllowRateUsPopup());
    RateManager* rate = Start(20);
    rate->Answer();
    EXPECT_FALSE(rate->AllowRate());
    // The fallback of 1 makes a key that was never written fail the check.
    EXPECT_EQ(Engine::Prefs::GetInt(RateManager::kAllowRateKey, 1), 0);
    EXPECT_FALSE(host->AllowRateUsPopup());
    rate->PopRateView();
    EXPECT_FALSE(rate->OfferDue());
}

}  // namespace
