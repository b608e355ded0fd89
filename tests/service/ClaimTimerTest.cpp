// Claim timers on the game clock: readiness, streaks, forced claims, a clock set back, restarts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "data/ClaimTimerData.h"
#include "data/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "service/ClaimTimerHelper.h"
#include "service/ClaimTimerObject.h"
#include "service/TimeManager.h"
#include "support/EngineFixture.h"

namespace {

using TorviGame::ClaimMode;
using TorviGame::ClaimTimerObject;

constexpr int32_t kPeriod = 3600;

class ClaimTimerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        clock = TorviGame::TimeManager::Instance();
        clock->Init();
    }
    void TearDown() override {
        (void)Engine::Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    // A timer as a fresh start of the game builds it from its stored values.
    std::unique_ptr<ClaimTimerObject> Start(bool startAvailable, int32_t period = kPeriod) {
        auto timer = std::make_unique<ClaimTimerObject>(*clock, "test_timer", period, startAvailable);
        timer->Init();
        return timer;
    }
    void Pass(int64_t seconds) { Engine::Clock::Shift(seconds); }

    TorviGame::TimeManager* clock = nullptr;
};

TEST_F(ClaimTimerTest, ANewTimerIsReadyAtOnceOrAfterOnePeriod) {
    struct Case {
        bool startAvailable;
        int64_t after;
        bool ready;
        int64_t timeToClaim;
    };
    const Case cases[] = {
        {true, 0, true, 0},
        {false, 0, false, kPeriod},
        {false, kPeriod - 1, false, 1},
        {false, kPeriod, true, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        auto timer = Start(c.startAvailable);
        Pass(c.after);
        timer->Refresh();
        EXPECT_EQ(timer->IsReady(), c.ready) << c.startAvailable << " after " << c.after;
        EXPECT_EQ(timer->GetTimeToClaim(), c.timeToClaim) << c.startAvailable << " after " << c.after;
        Pass(-c.after);
    }
}

TEST_F(ClaimTimerTest, AStreakSurvivesTwoPeriodsButNotOneSecondMore) {
    struct Case {
        int64_t gap;
        int32_t streakAfterClaim;
    };
    const Case cases[] = {{kPeriod, 2}, {2 * kPeriod, 2}, {2 * kPeriod + 1, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        auto timer = Start(true);
        timer->Refresh();
        timer->Claim(ClaimMode::WhenReady);
        Pass(c.gap);
        timer->Refresh();
        ASSERT_TRUE(timer->IsReady());
        timer->Claim(ClaimMode::WhenReady);
        EXPECT_EQ(timer->ContinuePeriods(), c.streakAfterClaim) << "gap " << c.gap;
        EXPECT_EQ(timer->TriggerTimes(), 2) << "gap " << c.gap;
    }
}

TEST_F(ClaimTimerTest, OnlyAForcedClaimCountsWhileWaiting) {
    auto timer = Start(false);
    timer->Refresh();
    timer->Claim(ClaimMode::WhenReady);
    EXPECT_EQ(timer->TriggerTimes(), 0);
    Pass(100);
    timer->Claim(ClaimMode::Force);
    EXPECT_EQ(timer->ContinuePeriods(), 1);
    EXPECT_EQ(timer->TriggerTimes(), 1);
    // The wait starts again from the forced claim.
    EXPECT_EQ(timer->GetTimeToClaim(), kPeriod);
}

TEST_F(ClaimTimerTest, AClockSetBackRestartsTheWaitInsteadOfPayingOut) {
    auto timer = Start(true);
    timer->Refresh();
    timer->Claim(ClaimMode::WhenReady);
    Pass(-86400);
    EXPECT_EQ(timer->GetTimeToClaim(), kPeriod);
    timer->Refresh();
    EXPECT_FALSE(timer->IsReady());
    timer->Claim(ClaimMode::WhenReady);
    EXPECT_EQ(timer->TriggerTimes(), 1);
    EXPECT_EQ(timer->GetTimeToClaim(), kPeriod);
    // Setting the clock forward again is one period of waiting from the re-anchored claim, not more.
    Pass(kPeriod);
    timer->Refresh();
    EXPECT_TRUE(timer->IsReady());
    EXPECT_EQ(timer->ContinuePeriods(), 1);
}

TEST_F(ClaimTimerTest, StoredValuesCarryOverToTheNextStart) {
    auto first = Start(true);
    first->Refresh();
    first->Claim(ClaimMode::WhenReady);
    Pass(kPeriod);
    first->Refresh();
    first->Claim(ClaimMode::WhenReady);
    Pass(600);
    auto next = Start(true);  // startAvailable no longer matters: the timer is not new
    next->Refresh();
    EXPECT_FALSE(next->IsReady());
    EXPECT_EQ(next->GetTimeToClaim(), kPeriod - 600);
    EXPECT_EQ(Engine::Prefs::GetInt("test_timer_continue_periods"), 2);
    EXPECT_EQ(Engine::Prefs::GetInt("test_timer_trigger_times"), 2);
    Pass(kPeriod);
    next->Refresh();
    EXPECT_EQ(next->ContinuePeriods(), 2);
    EXPECT_EQ(next->TriggerTimes(), 2);
}

TEST_F(ClaimTimerTest, StampsBeyondThirtyTwoBitsAreKept) {
    // A device clock past 2038: the stamp no longer fits an integer preference.
    Pass(int64_t(std::numeric_limits<int32_t>::max()));
    clock->Init();
    auto timer = Start(false);
    int64_t stamp = clock->TimeStamp();
    EXPECT_GT(stamp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Engine::Prefs::GetString("test_timer_time_stamp"), std::to_string(stamp));
    auto next = Start(false);
    EXPECT_EQ(next->LastTimeStamp(), stamp);
    EXPECT_EQ(next->GetTimeToClaim(), kPeriod);
}

TEST_F(ClaimTimerTest, TheHelperBuildsOneTimerPerNameAndTheFirstRecordWins) {
    auto& records = TorviGame::GameData::Instance()->claimTimerDataList;
    records.clear();
    for (auto [name, period] :
         {std::pair{"daily_reward", 86400}, {"spin_game_refresh", 600}, {"daily_reward", 5}}) {
        auto record = std::make_unique<ClaimTimerData>();
        record->timerName = name;
        record->period = period;
        record->startAvailable = 1;
        records.push_back(std::move(record));
    }
    auto* helper = TorviGame::ClaimTimerHelper::Instance();
    helper->Init();
    records.clear();
    ASSERT_EQ(helper->Timers().size(), 2u);
    ASSERT_NE(helper->GetClaimTimer("daily_reward"), nullptr);
    EXPECT_EQ(helper->GetClaimTimer("daily_reward")->Period(), 86400);
    EXPECT_EQ(helper->GetClaimTimer("no_such_timer"), nullptr);
    EXPECT_EQ(Engine::Log::Count("Timer已经被添加，类型：daily_reward"), 1);
}

TEST_F(ClaimTimerTest, TheGameClockRunsWithPlayTimeAndFollowsTheDeviceClock) {
    int64_t start = clock->TimeStamp();
    Advance(2.0f);
    EXPECT_EQ(clock->TimeStamp(), start + 2);
    Pass(-30);
    EXPECT_EQ(clock->TimeStamp(), start + 2 - 30);
}

}  // namespace
