// Raffles under a fake hub: countdown texts, buying tickets within the balance (taken on close, and
// never more than the balance then covers), a raffle without its timer skipped, the drawn state's
// reveal with the local winner, and free tickets added once on close.
#include <gtest/gtest.h>

#include "HubGamesFixture.h"
#include "data/GlimRaffleData.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"
#include "hubgames/GlimraBuyRaffleView.h"
#include "hubgames/GlimraFreeRaffleView.h"
#include "hubgames/RaffleContexts.h"
#include "hubgames/RaffleController.h"
#include "hubgames/RaffleItem.h"
#include "service/ClaimTimerHelper.h"
#include "service/ClaimTimerObject.h"

namespace {

TEST(RaffleItemTest, TheCountdownShowsDaysHoursMinutesAndSeconds) {
    // 59 seconds leave the three larger fields at zero, still two digits wide. The second value is
    // 93784 seconds, which splits into one day, two hours, three minutes and four seconds.
    EXPECT_EQ(RaffleItem::GetFormatTime(59), "00d 00h 00m 59s");
    EXPECT_EQ(RaffleItem::GetFormatTime(86400 + 2 * 3600 + 3 * 60 + 4), "01d 02h 03m 04s");
}

class RaffleTest : public HubGamesFixture {
protected:
    // The timers are initialised before the page is placed, because the page's items count down on
    // them. Edits to the data sections have to come before this call, as the lost raffle's row
    // does. A failed ASSERT here ends only this helper, not the test that called it.
    void Open() {
        Start();
        TorviGame::ClaimTimerHelper::Instance()->Init();
        page = PlacePage<RaffleController>("Hub/Sweeps/RafflePage", "content/raffle");
        ASSERT_TRUE(page);
        page->Init(*hub);
    }
    GlimRaffleData& Raffle(int row) { return *Data().glimRaffleDataList[row]; }
    std::string ItemText(int item, const char* path) {
        Engine::Text* text = ViewParts::TextAt(page->Items()[item]->GetTransform(), path);
        return text ? text->GetText() : "<none>";
    }
    RaffleController* page = nullptr;
};

TEST_F(RaffleTest, ItemsCountDownToTheirDrawing) {
    Open();
    ASSERT_EQ(page->Items().size(), 2u);
    EXPECT_EQ(ItemText(0, "icon/reward"), "WIN $5");
    EXPECT_EQ(ItemText(0, "icon/detail_normal"), "Claim Your Daily Raffle Ticket");
    EXPECT_EQ(ItemText(0, "icon/time"), "DRAWING IN: 01d 00h 00m 00s");
    // One tick takes one second off the shown time: 86400 becomes 86399, which reads 23h 59m 59s.
    page->TimerTick();
    EXPECT_EQ(ItemText(0, "icon/time"), "DRAWING IN: 00d 23h 59m 59s");
    // The flag alone is not expected to change a text; the page is refreshed before the prize is
    // read, and the second item then names it in Tokens.
    hub->haveCashOut = false;
    page->Refresh();
    EXPECT_EQ(ItemText(1, "icon/reward"), "WIN 20 Tokens");
}

TEST_F(RaffleTest, TicketsAreBoughtWithinTheBalanceAndPaidWhenTheViewCloses) {
    Open();
    TheProfile().SetCoin(100);
    Stack().Push(std::make_shared<GlimraBuyRaffleViewContext>(*hub, Raffle(0), [] {}));
    Step();
    auto* buy = Shown<GlimraBuyRaffleView>();
    ASSERT_TRUE(buy);
    // A ticket costs 30 here. Three presses use 90 of the 100 coins; a fourth would need 120, so
    // the count stays at 3, the shown price at 90, and the notice appears.
    for (int press = 0; press < 4; ++press) buy->AddClick();
    EXPECT_EQ(buy->ChooseCount(), 3);
    EXPECT_EQ(ViewParts::TextAt(buy->GetTransform(), "buy_panel/token/Text")->GetText(), "90");
    EXPECT_TRUE(buy->GetTransform()->Find("buy_panel/notice")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(TheProfile().Coin(), 100) << "nothing is taken before the view closes";
    // Closing the view is what pays: 100 - 90 leaves 10 coins, and the raffle gains the three
    // chosen tickets.
    Stack().Pop();
    EXPECT_EQ(TheProfile().Coin(), 10);
    EXPECT_EQ(Raffle(0).Count(), 3);

    // Closing with nothing chosen changes nothing; a balance that fell meanwhile buys what it covers.
    Stack().Push(std::make_shared<GlimraBuyRaffleViewContext>(*hub, Raffle(0), [] {}));
    Step();
    Stack().Pop();
    EXPECT_EQ(TheProfile().Coin(), 10);
    TheProfile().SetCoin(90);
    Stack().Push(std::make_shared<GlimraBuyRaffleViewContext>(*hub, Raffle(0), [] {}));
    Step();
    buy = Shown<GlimraBuyRaffleView>();
    for (int press = 0; press < 3; ++press) buy->AddClick();
    // The three chosen tickets cost 90, but the balance is now 40, which covers one. Closing takes
    // 30, leaving 10, and the raffle's count goes from 3 to 4.
    TheProfile().SetCoin(40);
    Stack().Pop();
    EXPECT_EQ(TheProfile().Coin(), 10);
    EXPECT_EQ(Raffle(0).Count(), 4);
}

TEST_F(RaffleTest, ARaffleWithoutItsTimerIsSkipped) {
    // The row names a timer that does not exist. It is appended before Open so that the page meets
    // it while building its items; the list keeps the same two as without the row.
    sections[10] += "\n2\tLost Raffle\t1\t10\tno_such_timer\t0";
    Open();
    EXPECT_EQ(page->Items().size(), 2u);
    bool logged = false;
    // Looking only for the timer's name leaves the wording of the warning free to change.
    for (const std::string& line : Logged(Engine::LogLevel::Warning))
        logged = logged || line.find("no_such_timer") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RaffleTest, ADrawnRaffleRevealsTheWinnerAndStartsTheNextPeriod) {
    Open();
    Raffle(0).SetCount(5);
    // The first raffle had exactly 86400 seconds left, so shifting the clock by a day brings it to
    // its drawing. Refresh then puts the item into its finished state, in which the buy button is
    // hidden.
    Engine::Clock::Shift(86400);
    page->Refresh();
    RaffleItem& item = *page->Items()[0];
    ASSERT_TRUE(item.IsFinish());
    EXPECT_FALSE(page->Items()[0]->GetTransform()->Find("detail/buy_btn")->GetSceneObject()->ActiveSelf());
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with PLAYER_.
    EXPECT_EQ(page->WinnerName().rfind("PLAYER_", 0), 0u);
    // The id has to be numeric, since stoi throws otherwise and fails the test.
    const int n = std::stoi(page->WinnerId());
    EXPECT_TRUE(n >= 0 && n < 8);
    // Revealing opens the winner's view, clears the five tickets and restarts the timer with a
    // full day. The same item object is read afterwards, so it has to survive the reveal.
    item.Reveal();
    EXPECT_EQ(TopView(), "RaffleWinnerView");
    EXPECT_EQ(Raffle(0).Count(), 0);
    EXPECT_FALSE(item.IsFinish());
    EXPECT_EQ(item.LeftSeconds(), 86400);
}

TEST_F(RaffleTest, FreeTicketsOfEveryRollAreAddedOnceOnClose) {
    Open();
    Stack().Push(std::make_shared<GlimraFreeRaffleViewContext>(*hub, Raffle(1)));
    Step();
    auto* game = Shown<GlimraFreeRaffleView>();
    ASSERT_TRUE(game);
    int32_t won = 0;
    for (int roll = 0; roll < 2; ++roll) {
        game->StartRoll();
        // The loop is bounded at 200 steps of 0.1 s, so a roll that never stops fails the
        // assertion below after 20 seconds of game time instead of hanging.
        for (int i = 0; i < 200 && game->Rolling(); ++i) Advance(0.1f);
        ASSERT_FALSE(game->Rolling());
        // The lit field decides what a roll wins, and RewardCount is the running total of the
        // rolls in this view, not the last roll alone.
        won += game->ItemCounts()[game->LightIndex()];
        EXPECT_EQ(game->RewardCount(), won);
    }
    // The raffle still has no tickets after both rolls; the total is added in one go when the view
    // closes.
    EXPECT_EQ(Raffle(1).Count(), 0);
    Stack().Pop();
    EXPECT_EQ(Raffle(1).Count(), won);
}

}  // namespace
