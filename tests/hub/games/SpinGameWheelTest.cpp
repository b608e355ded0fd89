// The hub's prize wheels played through the driver as a player would: allowances and their refresh,
// the cell shown after the stop is the cell paid, the payout guard's fallback cells, the gold wheel,
// controls that ignore presses once a spin started, and a prize answered after the page went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "hub/SpinGameOutcome.h"
#include "hub/games/HubGameFixture.h"

using namespace hubgames_test;

namespace {

class SpinGameWheelTest : public HubGameFixture {
protected:
    static constexpr float kFastFrame = 1.0f / 30.0f;

    // Presses the spin button (free or ad) and waits for the stop; the popup, if any, is left open.
    // The pressed wheel's state at the stop (a switch to gold may already show the other wheel).
    struct Stop {
        int chosen, cell;
        float angle;
    };
    Stop PressAndStop() {
        SpinGameWheelConroller& wheel = Shown();
        Json pressed = Send({{"op", "hub.wheel"}, {"do", "spin"}});
        EXPECT_EQ(pressed["ok"], true) << pressed.dump();
        EXPECT_EQ(pressed["rolling"], true);
        EXPECT_TRUE(StepUntilFast([&] { return !wheel.IsRolling(); }));
        return {wheel.HitIndex(), wheel.CellUnderPointer(), wheel.Angle()};
    }
    // Answers the popup (if one came) and waits until the wheel is idle and the credit has landed.
    void FinishPayout(bool watchedAd = false) {
        if (StepUntilFast([&] { return OpenPopup() != nullptr || !Shown().Busy(); }, 3) && OpenPopup())
            AnswerPopup(watchedAd);
        EXPECT_TRUE(StepUntilFast([&] { return !Wheel("normal").Busy() && !Wheel("gold").Busy(); }, 5));
        Advance(1.1f);  // the fly-in's credit
    }
    bool StepUntilFast(const std::function<bool()>& done, float seconds = 10) {
        for (int i = 0; i < int(seconds / kFastFrame); ++i) {
            if (done()) return true;
            runtime->Step(1, kFastFrame);
        }
        return done();
    }
    SpinGameWheelConroller& Shown() {
        return hub->Page("normal")->ActiveInHierarchy() ? Wheel("normal") : Wheel("gold");
    }
    int Tickets() {
        int sum = 0;
        for (const auto& raffle : Data().glimRaffleDataList) sum += raffle->Count();
        return sum;
    }
    // Only `cell` can be drawn (every other weight 0), for the next wheel Init.
    void OnlyCell(int cell) {
        for (int i = 0; i < int(Data().glimSpinGameDataList.size()); ++i)
            Data().glimSpinGameDataList[size_t(i)]->chance = i == cell ? 1 : 0;
    }
    void PlentyOfSpins() {
        Player().SetSpinGameFreeCount(1000);
        Wheel("normal").RefreshBtnStatus();
    }
};

TEST_F(SpinGameWheelTest, AllowancesComeFromTheHubSettingsAndRefillOnlyOnceTheTimerIsReady) {
    OpenHub();
    OnlyCell(8);  // a token prize: a switch to gold would leave the normal wheel
    Wheel("normal").Init(*hub);
    Json wheel = WheelState();
    ASSERT_EQ(wheel["ok"], true) << wheel.dump();
    EXPECT_EQ(wheel["wheel"], "normal");
    EXPECT_EQ(wheel["free"], 3);
    EXPECT_EQ(wheel["ads"], 5);
    EXPECT_EQ(wheel["freeButton"], true);
    EXPECT_EQ(wheel["adsButton"], false) << "the ad spin waits until the free spins are gone";

    PressAndStop();
    FinishPayout();
    EXPECT_EQ(WheelState()["free"], 2);

    // The last free spin: the ad spin shows only once its payout has finished.
    Player().SetSpinGameFreeCount(1);
    Shown().RefreshBtnStatus();
    PressAndStop();
    EXPECT_EQ(WheelState()["adsButton"], false);
    FinishPayout();
    wheel = WheelState();
    EXPECT_EQ(wheel["freeButton"], false);
    EXPECT_EQ(wheel["adsButton"], true);
    ASSERT_EQ(Send({{"op", "hub.wheel"}, {"do", "spin"}})["ok"], true);
    EXPECT_EQ(WheelState()["rolling"], false) << "the ad spin turns only after a watched ad";
    WatchAd();
    wheel = WheelState();
    EXPECT_EQ(wheel["rolling"], true);
    EXPECT_EQ(wheel["ads"], 4);
    StepUntilFast([&] { return WheelState()["rolling"] == false; });
    FinishPayout();

    // The next hub start within the period keeps what is left; after the period the allowances refill.
    Wheel("normal").Init(*hub);
    EXPECT_EQ(WheelState()["ads"], 4);
    Engine::Clock::Shift(86400 + 5);
    Wheel("normal").Init(*hub);
    Wheel("gold").Init(*hub);
    wheel = WheelState();
    EXPECT_EQ(wheel["free"], 3);
    EXPECT_EQ(wheel["ads"], 5);
}

TEST_F(SpinGameWheelTest, ForManySpinsTheCellShownIsTheCellChosenAndTheWalletChangesByItsPrize) {
    OpenHub();
    PlentyOfSpins();
    Player().SetAdsCount(5);  // a budget that covers most prizes
    for (int spin = 0; spin < 40; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const bool gold = Shown().isGold;
        const int coins = Player().Coin();
        const float dollars = Player().Dollar();
        const int tickets = Tickets();
        const Stop stopped = PressAndStop();
        const int chosen = stopped.chosen;
        EXPECT_EQ(stopped.cell, chosen);
        EXPECT_EQ(std::fmod(stopped.angle, 20.0f), 0.0f) << "the disc stops on a cell";
        const GlimSpinGameData& row = *Data().glimSpinGameDataList[size_t(chosen)];
        FinishPayout();
        const int m = gold ? 3 : 1;
        switch (SpinGamePrizeType(row.type)) {
            case SpinGamePrizeType::Token:
                EXPECT_EQ(Player().Coin() - coins, m * int(row.count));
                break;
            case SpinGamePrizeType::Dollar:
                EXPECT_NEAR(Player().Dollar() - dollars, m * row.count, 1e-4);
                break;
            case SpinGamePrizeType::Gold:
                EXPECT_FALSE(gold);
                EXPECT_TRUE(Shown().isGold);
                break;
            case SpinGamePrizeType::Raffle:
                EXPECT_EQ(Tickets() - tickets, m);
                break;
        }
        if (gold) {
            EXPECT_FALSE(Shown().isGold) << "any gold spin gives the normal wheel back";
        }
        if (row.type != int32_t(SpinGamePrizeType::Gold)) {
            EXPECT_EQ(Player().Coin() - coins, row.type == 0 ? m * int(row.count) : 0);
        }
        Player().SetSpinGameFreeCount(1000);
        Shown().RefreshBtnStatus();
    }
}

TEST_F(SpinGameWheelTest, TheWalletCapsAndCashOutOffLandOnlyOnFallbackCells) {
    struct Case {
        const char* name;
        bool cashOut;
        int32_t coin;
        float dollar;
        int32_t refusedType;  // picks of this type must be replaced; -1: every pick
    };
    for (const Case& c : {Case{"cash-out off", false, 200, 0, -1}, Case{"token cap", true, 19990, 0, 0},
                          Case{"dollar cap", true, 200, 95.96f, 1}}) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenHub(c.cashOut);
        Player().SetCoin(c.coin);
        Player().SetDollar(c.dollar);
        Player().SetAdsCount(5);
        PlentyOfSpins();
        for (int spin = 0; spin < 25; ++spin) {
            const Stop stopped = PressAndStop();
            const int chosen = stopped.chosen;
            const int32_t type = Data().glimSpinGameDataList[size_t(chosen)]->type;
            const bool fallback =
                std::ranges::find(kSpinGameFallbackCells, chosen) != kSpinGameFallbackCells.end();
            if (c.refusedType < 0 || type == c.refusedType) {
                EXPECT_TRUE(fallback) << "cell " << chosen;
            }
            EXPECT_EQ(stopped.cell, chosen);
            FinishPayout();
            Player().SetCoin(c.coin);
            Player().SetDollar(c.dollar);
            Player().SetSpinGameFreeCount(1000);
            Shown().RefreshBtnStatus();
        }
    }
}

TEST_F(SpinGameWheelTest, TheGoldWheelPaysTripleOnceAndGivesTheNormalWheelBack) {
    struct Case {
        int goldCell;
        bool watchedAd;
        int coins;
        float dollars;
        int tickets;
    };
    // Cell 2: 20 tokens x3 = 60, too much for the ad offer; cell 1: $0.05 x3 = $0.15, x4 for the ad;
    // cell 3: a raffle ticket x3, x2 for the ad.
    for (const Case& c : {Case{2, true, 60, 0, 0}, Case{1, true, 0, 0.6f, 0}, Case{3, true, 0, 0, 6},
                          Case{3, false, 0, 0, 3}}) {
        SCOPED_TRACE("gold cell " + std::to_string(c.goldCell));
        Restart();
        OpenHub();
        Player().SetAdsCount(5);
        OnlyCell(5);  // the normal wheel lands on the switch to gold
        Wheel("normal").Init(*hub);
        OnlyCell(c.goldCell);
        Wheel("gold").Init(*hub);
        PressAndStop();
        FinishPayout();
        ASSERT_EQ(hub->modes, std::vector<std::string>{"gold"});
        EXPECT_EQ(WheelState()["wheel"], "gold");
        EXPECT_TRUE(FakeWinView::opened.empty()) << "the switch to gold pays nothing";

        const int coins = Player().Coin();
        const float dollars = Player().Dollar();
        const int tickets = Tickets();
        PressAndStop();
        FinishPayout(c.watchedAd);
        EXPECT_EQ(Player().Coin() - coins, c.coins);
        EXPECT_NEAR(Player().Dollar() - dollars, c.dollars, 1e-4);
        EXPECT_EQ(Tickets() - tickets, c.tickets);
        ASSERT_EQ(FakeWinView::opened.size(), 1u);
        EXPECT_EQ(FakeWinView::opened[0].ticketsPopup, c.tickets > 0) << "tickets have a popup of their own";
        EXPECT_EQ(hub->modes, (std::vector<std::string>{"gold", "normal"}));
        EXPECT_EQ(WheelState()["wheel"], "normal");
    }
}

TEST_F(SpinGameWheelTest, TheGoldWheelRefusesASwitchCellAndPaysAFallbackCell) {
    OpenHub();
    OnlyCell(5);
    Wheel("normal").Init(*hub);
    Wheel("gold").Init(*hub);
    PressAndStop();
    FinishPayout();
    ASSERT_EQ(WheelState()["wheel"], "gold");
    const Stop stopped = PressAndStop();
    EXPECT_NE(std::ranges::find(kSpinGameFallbackCells, stopped.chosen), kSpinGameFallbackCells.end());
    FinishPayout();
    EXPECT_EQ(WheelState()["wheel"], "normal");
}

TEST_F(SpinGameWheelTest, ControlsIgnorePressesFromTheSpinUntilThePayoutHasFinished) {
    OpenHub();
    OnlyCell(8);  // 100 tokens: a prize answered through the popup
    Wheel("normal").Init(*hub);
    Send({{"op", "hub.wheel"}, {"do", "spin"}});
    Step(10);
    EXPECT_EQ(WheelState()["rolling"], true);
    const Json again = Send({{"op", "hub.wheel"}, {"do", "spin"}});
    EXPECT_EQ(again["ok"], false);
    Wheel("normal").FreeButton()->onClick.Invoke();  // even a press that reached the button
    EXPECT_EQ(WheelState()["free"], 2) << "one spin was paid for, once";
    ASSERT_TRUE(StepUntil([&] { return OpenPopup() != nullptr; }));
    EXPECT_EQ(WheelState()["rolling"], false);
    EXPECT_EQ(WheelState()["busy"], true);
    EXPECT_EQ(WheelState()["freeButton"], false) << "the popup is still to be answered";
    AnswerPopup(false);
    EXPECT_TRUE(StepUntil([&] { return WheelState()["busy"] == false; }));
    EXPECT_EQ(WheelState()["freeButton"], true);
}

TEST_F(SpinGameWheelTest, APrizeAnsweredAfterTheWheelWentIsStillCreditedOnce) {
    OpenHub();
    OnlyCell(8);  // 100 tokens
    Wheel("normal").Init(*hub);
    const int coins = Player().Coin();
    Send({{"op", "hub.wheel"}, {"do", "spin"}});
    ASSERT_TRUE(StepUntil([&] { return OpenPopup() != nullptr; }));
    Engine::SceneObject::Destroy(hub->Page("normal"));
    Step();
    AnswerPopup(false);
    Advance(2);
    EXPECT_EQ(Player().Coin() - coins, 100);
    EXPECT_EQ(hub->coinsFlown, 100);
}

TEST_F(SpinGameWheelTest, AWheelTableThatCannotBePlayedIsRefusedAtLoad) {
    struct Case {
        const char* name;
        std::function<void(SpinGameRows&)> spoil;
    };
    for (const Case& c : {Case{"a fallback cell pays tickets", [](SpinGameRows& rows) { rows[4]->type = 3; }},
                          Case{"no weight", [](SpinGameRows& rows) {
                                   for (auto& row : rows) row->chance = 0;
                               }}}) {
        SCOPED_TRACE(c.name);
        Restart();
        c.spoil(Data().glimSpinGameDataList);
        OpenHub();
        const Json wheel = WheelState();
        EXPECT_EQ(wheel["playable"], false);
        EXPECT_EQ(wheel["freeButton"], false);
        EXPECT_EQ(Send({{"op", "hub.wheel"}, {"do", "spin"}})["ok"], false);
        EXPECT_GE(Engine::Log::Count("cannot be played"), 1);
    }
}

}  // namespace
