// The daily reward popup over its claim timer: the seven-day ladder and its eighth day, a broken
// streak, no way out while a reward waits to be claimed, the doubling ad, the alert and bob once per
// change of state, and table rows that would pay less than nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "hub/popups/GlimraDailyRewardView.h"
#include "hub/popups/HubPopupFixture.h"

namespace hub_popups_test {
namespace {

constexpr const char* kView = "DailyRewardView";

class DailyRewardViewTest : public HubPopupFixture {
protected:
    GlimraDailyRewardView* Open() {
        Stack().Push(std::make_shared<GlimraDailyRewardViewContext>(*hub));
        Step(1);
        Engine::SceneObject* view = View(kView);
        return view ? view->GetComponent<GlimraDailyRewardView>() : nullptr;
    }
    std::string P(const std::string& child) { return std::string(kView) + "/frame/" + child; }
    // Opens the popup, checks what a ready day offers and claims it with "ok".
    void ClaimDay(int expectedDay) {
        GlimraDailyRewardView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->currentDay, expectedDay);
        EXPECT_TRUE(Shown(P("ok")));
        EXPECT_TRUE(Shown(P("ads")));
        EXPECT_FALSE(Shown(P("quit"))) << "a waiting reward leaves no way out";
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Shown(P("days/day" + std::to_string(i) + "/top")), i <= expectedDay) << "day " << i;
        Press(P("ok"));
        EXPECT_EQ(Stack().Count(), 0u) << "the claim closes the popup";
    }
};

TEST_F(DailyRewardViewTest, EightDaysInARowPayTheSevenRowsAndThenTheFirstAgain) {
    for (int claim = 0; claim < 8; ++claim) {
        SCOPED_TRACE("claim " + std::to_string(claim + 1));
        ClaimDay(claim % 7);
        ASSERT_EQ(hub->flownCoins.size(), size_t(claim + 1));
        EXPECT_EQ(hub->flownCoins.back(), kRewards[size_t(claim % 7)]);
        PassDays(1);
    }
}

TEST_F(DailyRewardViewTest, MissingMoreThanTwoDaysStartsTheLadderAgain) {
    for (int claim = 0; claim < 3; ++claim) {
        ClaimDay(claim);
        PassDays(1);
    }
    PassDays(1.0 + 1.0 / kDay);  // the last claim is now more than two periods ago
    ClaimDay(0);
    EXPECT_EQ(hub->flownCoins.back(), kRewards[0]);
}

TEST_F(DailyRewardViewTest, AClaimedDayOffersOnlyQuitAndCountsDownToTheNext) {
    ClaimDay(0);
    PassDays(0.5);
    GlimraDailyRewardView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Ready());
    EXPECT_EQ(view->currentDay, 1);
    EXPECT_FALSE(Shown(P("ok")));
    EXPECT_FALSE(Shown(P("ads")));
    EXPECT_TRUE(Shown(P("quit")));
    EXPECT_TRUE(Shown(P("days/day0/top")));
    EXPECT_FALSE(Shown(P("days/day1/top")));
    EXPECT_EQ(TextOf(P("time")), "12:00:00");
    Advance(3.05f);
    EXPECT_EQ(TextOf(P("time")), "11:59:58") << "the countdown shows and then counts down once a second";
    Press(P("quit"));
    EXPECT_EQ(Stack().Count(), 0u);
    EXPECT_EQ(hub->flownCoins.size(), 1u) << "quitting pays nothing";
}

TEST_F(DailyRewardViewTest, TheAdDoublesTheDaysReward) {
    ClaimDay(0);
    PassDays(1);
    Open();
    Press(P("ads"));
    WatchAd();
    ASSERT_EQ(hub->flownCoins.size(), 2u);
    EXPECT_EQ(hub->flownCoins.back(), 2 * kRewards[1]);
    EXPECT_EQ(Stack().Count(), 0u);
}

TEST_F(DailyRewardViewTest, AReadyRewardAlertsAndStartsBobbingOncePerChangeOfState) {
    ClaimDay(0);
    PassDays(1);
    Engine::Clock::Shift(-3);  // ready three seconds from now
    GlimraDailyRewardView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Ready());
    EXPECT_EQ(view->AlertCount(), 0);
    Advance(6.0f);  // the countdown runs out and the popup looks again
    EXPECT_TRUE(view->Ready());
    EXPECT_EQ(view->AlertCount(), 1);
    Engine::Transform* day = view->GetTransform()->Find("frame/days/day1");
    EXPECT_TRUE(Engine::Tweens::IsTweening(day));
    const int tweens = Engine::Tweens::ActiveCount();
    Advance(20.0f);  // many looks later the state is the same
    EXPECT_EQ(view->AlertCount(), 1);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), tweens) << "the bob is not started again on every look";
    EXPECT_TRUE(Shown(P("ok")));
    EXPECT_FALSE(Shown(P("quit")));
}

TEST_F(DailyRewardViewTest, ARowBelowZeroPaysNothing) {
    TorviGame::GameData::Instance()->glimDailyRewardDataList[0]->reward = -50;
    ClaimDay(0);
    ASSERT_EQ(hub->flownCoins.size(), 1u);
    EXPECT_EQ(hub->flownCoins.back(), 0);
    EXPECT_GE(Engine::Log::Count("below zero"), 1);
}

}  // namespace
}  // namespace hub_popups_test
