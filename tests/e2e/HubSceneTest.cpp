// The hub scene through the driver: the offers on their claim timers across visits and restarts, the
// extra spin card, the expiring scratch set, paying a scratched card once, locked cards, and credits
// that survive leaving the page or the scene during the fly-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <filesystem>

#include "e2e/HubSceneFixture.h"
#include "engine/io/Files.h"

namespace {

// Restart keeps the data folder, so the second run has to rebuild the offer from what the first
// one saved. The lists are compared as ordered vectors, so the same twelve ids in another order
// would fail too.
TEST_F(HubSceneFixture, TwelveSpinCardsAreKeptAcrossARestartAndDealtAfreshAfterTheirPeriod) {
    Start();
    Json hub = Hub();
    EXPECT_EQ(hub["page"], 0);
    EXPECT_EQ(hub["rolling"], false);
    const std::vector<std::string> first = SpinIds();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(Cards()["spinLabel"], "1/12");
    const Json offer = Cards();
    for (const Json& card : offer["spin"]) EXPECT_EQ(card["freeSpin"], 1);

    Restart();
    EXPECT_EQ(SpinIds(), first) << "the same cards, in the same order, within the period";

    // 86400 seconds is a day; the 5 extra put the claim just past its period, so the next visit
    // finds the timer due.
    ClaimedAgo("spin_card_refresh", 86400 + 5);
    OpenHub();
    const std::vector<std::string> second = SpinIds();
    EXPECT_EQ(second.size(), 12u);
    EXPECT_NE(second, first) << "a new period deals a new set";
    const Json timers = Send({{"op", "timers"}})["timers"];
    for (const Json& timer : timers)
        if (timer["name"] == "spin_card_refresh") {
            // Dealing claims the timer again, so nearly a full day must remain. The 400 seconds
            // below 86400 allow for time spent since the claim.
            EXPECT_GT(timer["timeToClaim"].get<int>(), 86000);
        }
}

TEST_F(HubSceneFixture, AnExtraSpinCardArrivesEachHourAtPositionOne) {
    Start();
    EXPECT_GT(Hub()["countdowns"]["newSpinCard"].get<int>(), 3500) << "a fresh install waits an hour";
    for (int hour = 1; hour <= 2; ++hour) {
        // Read again in each round, because the second hour starts from the thirteen cards the
        // first one left.
        const std::vector<std::string> before = SpinIds();
        ClaimedAgo("new_spin_card", 3600 + 5);
        OpenHub();
        // The countdown already reads 0 here, but the card is added by the hub's tick and not by
        // opening it, hence the step of a little over a second that follows.
        EXPECT_EQ(Hub()["countdowns"]["newSpinCard"], 0);
        Seconds(1.2);  // the first tick adds the card
        const std::vector<std::string> after = SpinIds();
        ASSERT_EQ(after.size(), before.size() + 1) << "hour " << hour;
        // An id absent from the earlier list proves a newly dealt card and not a reordered one.
        // With [a, b, ..., l] before, the list becomes [a, new, ..., l, b].
        EXPECT_EQ(std::count(before.begin(), before.end(), after[1]), 0) << "the new card sits at position 1";
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after.back(), before[1]) << "the card that was at position 1 moves to the end";
        // The label counts from one, so 2 means the new card is the one on show: "2/13" after the
        // first hour and "2/14" after the second.
        EXPECT_EQ(Cards()["spinLabel"], "2/" + std::to_string(after.size()));
        EXPECT_GT(Hub()["countdowns"]["newSpinCard"].get<int>(), 3500) << "the next one in an hour";
        // The free spin is checked in the stored record, so it belongs to the card itself and not
        // only to the hub's view of it.
        EXPECT_EQ(Record("GlimHomeSpinData", after[1])["freeSpin"], 1);
    }
    // Every card of the table is on offer: nothing is added and the timer is not spent for nothing.
    while (SpinIds().size() < 20) {
        // Fourteen cards are on offer after the two hours above, so six more rounds of one card
        // each reach the table's twenty.
        ClaimedAgo("new_spin_card", 3600 + 5);
        OpenHub();
        Seconds(1.2);
    }
    // Taken before ClaimedAgo reads the clock for itself, so the stored stamp may be slightly
    // later than this one; the tolerance of 2 seconds below absorbs that.
    const int64_t stamp = Now() - 3600 - 5;
    ClaimedAgo("new_spin_card", 3600 + 5);
    OpenHub();
    // Long enough for three ticks, each of which finds the timer due and no card to add.
    Seconds(3.2);
    EXPECT_EQ(SpinIds().size(), 20u);
    EXPECT_EQ(Hub()["countdowns"]["newSpinCard"], 0) << "checked again every second";
    // Had a tick claimed the timer, the stored stamp would be close to now, about 3600 seconds
    // away from the expected one.
    EXPECT_LE(
        std::abs(Send({{"op", "prefs.get"}, {"key", "new_spin_card_time_stamp"}})["value"].get<int64_t>() -
                 stamp),
        2);
}

TEST_F(HubSceneFixture, TheScratchSetExpiresAcrossARestartAndRefillsWhenItsCountdownRunsOut) {
    Start();
    ASSERT_EQ(ScratchIds().size(), 12u);
    EXPECT_EQ(Cards()["top"]["state"], "scratchable");

    // Most of the period has passed while the game was closed: every card with a shorter life than
    // that is skipped when its turn comes.
    ClaimedAgo("scratch_card_refresh", 14400 - 40);
    // The stamp was moved back in the running game, so the restart also shows that it was saved.
    // About 40 of the period's 14400 seconds remain.
    Restart();
    Tap("GameScene/Hub/bottom/nav_scratch");
    EXPECT_EQ(Cards()["scratch"][0]["id"], "0");
    // Each card takes 4.5 stepped seconds, or 5 with a popup, so three need at most 15 and the
    // pile runs out before the 40 seconds do.
    for (int i = 0; i < 3; ++i) CompleteTopCard();
    // Only three cards were scratched and none of these was among them, so their records were
    // closed by expiry.
    for (const char* id : {"3", "7", "11"}) EXPECT_EQ(Record("GlimScratchData", id)["available"], 0) << id;
    Json empty = Cards();
    EXPECT_EQ(empty["scratchLeft"], "0");
    EXPECT_TRUE(empty["scratch"].empty());
    EXPECT_EQ(empty["noCard"], true) << "the empty pile shows its cover";
    const int left = Hub()["countdowns"]["newScratchCard"];
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 40);

    // Runs 1.5 seconds past zero, so that a one-second tick is sure to fall after the countdown
    // has ended.
    Send({{"op", "advance"}, {"seconds", left + 1.5}});
    Json refilled = Cards();
    EXPECT_EQ(refilled["noCard"], false);
    ASSERT_EQ(refilled["scratch"].size(), 12u);
    // A new set opens with ids 0 to 2 unlocked and the other nine locked; the tests that need a
    // locked card rely on this.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(refilled["scratch"][i]["unlock"], i < 3 ? 1 : 0) << i;
    EXPECT_EQ(refilled["top"]["state"], "scratchable");
    // With cards in the pile the countdown reads 0, not the hours left of the new period.
    EXPECT_EQ(Hub()["countdowns"]["newScratchCard"], 0);
}

TEST_F(HubSceneFixture, ScratchingAThirdPaysNothingAndThreeQuartersCompletesAndPaysOnce) {
    Start();
    Tap("GameScene/Hub/bottom/nav_scratch");
    EXPECT_EQ(Hub()["page"], 1);
    // Kept before any stroke, because once the card completes, "top" describes the next one.
    const Json top = Cards()["top"];
    ASSERT_EQ(top["hitType"], "HitTarget") << "a new player's first token card wins";
    const int prize = top["tokens"];
    const int coins = Profile()["coin"];

    // Two strokes, at heights 0.1 and 0.3, uncover a part well short of completion.
    Json partial = Scratch(Bands(2, 0.1f, 0.3f));
    EXPECT_GT(partial["revealed"].get<float>(), 0.2f);
    EXPECT_LT(partial["revealed"].get<float>(), 0.5f);
    EXPECT_EQ(partial["completed"], false);
    // Gives a credit that should not exist time to arrive before the coins are compared.
    Seconds(2);
    EXPECT_EQ(Profile()["coin"], coins);
    EXPECT_EQ(Hub()["pendingCredits"], 0);

    // Six strokes from 0.35 to 0.95, 0.12 apart, begin below the two earlier ones and so add to
    // the area already uncovered.
    Json whole = Scratch(Bands(6, 0.35f, 0.95f));
    EXPECT_GE(whole["revealed"].get<float>(), 0.7f);
    EXPECT_EQ(whole["completed"], true);
    Seconds(4);
    EXPECT_EQ(Profile()["coin"], coins + prize);
    EXPECT_EQ(Record("GlimScratchData", "0")["available"], 0);
    EXPECT_EQ(Cards()["top"]["state"], "scratchable");
    EXPECT_NE(Cards()["scratch"][0]["id"], "0") << "the next card is on top";

    Restart();
    EXPECT_EQ(Profile()["coin"], coins + prize) << "paid once, and not again after a restart";
    EXPECT_EQ(ScratchIds().front(), "1");
}

TEST_F(HubSceneFixture, ALockedCardDoesNotScratchUnlocksAfterAnAdAndADiscardIsKept) {
    Start();
    Tap("GameScene/Hub/bottom/nav_scratch");
    // The first three cards of a set are unlocked, so finishing them brings up id 3, the first
    // locked one.
    for (int i = 0; i < 3; ++i) CompleteTopCard();
    Json top = Cards()["top"];
    ASSERT_EQ(Cards()["scratch"][0]["id"], "3");
    ASSERT_EQ(top["state"], "locked");
    EXPECT_EQ(top["cover"], true);

    Json tried = Scratch(Bands(9));
    EXPECT_EQ(tried["revealed"], 0.0) << "the cover takes the strokes";
    EXPECT_EQ(tried["completed"], false);

    const std::string path = top["path"];
    // The receiver is the object that took the tap; comparing it with the path proves that nothing
    // lay over the button.
    EXPECT_EQ(Tap(path + "/cover/unlock")["receiver"], path + "/cover/unlock");
    // The ad may need time to appear and can be completed only while showing, so this waits up to
    // 100 steps of 0.1 seconds.
    for (int i = 0; i < 100 && Send({{"op", "ads"}})["showing"].is_null(); ++i) Seconds(0.1);
    ASSERT_EQ(Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
    Seconds(0.2);
    top = Cards()["top"];
    EXPECT_EQ(top["state"], "scratchable");
    EXPECT_EQ(top["cover"], false);
    // The unlock is stored at once, before the card is scratched.
    EXPECT_EQ(Record("GlimScratchData", "3")["unlock"], 1);
    CompleteTopCard();

    top = Cards()["top"];
    ASSERT_EQ(Cards()["scratch"][0]["id"], "4");
    ASSERT_EQ(top["state"], "locked");
    // The path is read afresh, since card 4 is a different object from the card unlocked above.
    const std::string next = top["path"];
    const Json discard = Tap(next + "/cover/discard");
    EXPECT_EQ(discard["receiver"], next + "/cover/discard") << discard.dump();
    Seconds(1.5);
    EXPECT_EQ(Cards()["scratch"][0]["id"], "5");

    // Both ways of using up a card must outlast the process: 3 was scratched and 4 discarded, so
    // the pile has to start at 5.
    Restart();
    EXPECT_EQ(Record("GlimScratchData", "4")["available"], 0);
    const std::vector<std::string> pile = ScratchIds();
    EXPECT_EQ(std::count(pile.begin(), pile.end(), "4"), 0);
    EXPECT_EQ(pile.front(), "5");
    EXPECT_EQ(Record("GlimScratchData", "3")["available"], 0);
}

TEST_F(HubSceneFixture, ACreditSurvivesLeavingThePageOrTheSceneDuringItsFlyIn) {
    Start();
    Tap("GameScene/Hub/bottom/nav_scratch");
    for (const char* leave : {"GameScene/Hub/bottom/nav_home", "GameScene/Btn_back"}) {
        const Json top = Cards()["top"];
        // The test needs a card that pays its tokens directly, so that the expected sum is known.
        ASSERT_EQ(top["hitType"], "HitTarget");
        const int coins = Profile()["coin"];
        ASSERT_EQ(Scratch(Bands(9))["completed"], true);
        // No frame has been stepped since the scratch, so the credit is still waiting and leaving
        // now really interrupts it.
        EXPECT_EQ(Hub()["pendingCredits"], 1);
        Tap(leave);  // the card's page (or the whole hub) goes while the icons fly
        // The first wait would expose a lost credit, the second one paid twice, for instance by
        // both the fly-in and the leaving.
        Seconds(3);
        EXPECT_EQ(Profile()["coin"], coins + top["tokens"].get<int>()) << leave;
        Seconds(2);
        EXPECT_EQ(Profile()["coin"], coins + top["tokens"].get<int>()) << leave << ": exactly once";
        // The back button closed the hub, so there is no bottom bar left to return with.
        if (std::string(leave) == "GameScene/Btn_back") break;
        Tap("GameScene/Hub/bottom/nav_scratch");
        Seconds(4);  // the next card is dealt once the page is back
    }
}

// Seconds in the "HH:MM:SS" a countdown shows.
int ShownSeconds(const std::string& text) {
    int h = 0, m = 0, sec = 0;
    // All three fields must be read: "01:02:03" gives 3723, while other text gives -1, which no
    // running countdown shows.
    if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &sec) != 3) return -1;
    return h * 3600 + m * 60 + sec;
}

TEST_F(HubSceneFixture, TheExpiryPopupCountsDownTheCardOnTop) {
    Start();
    Tap("GameScene/Hub/bottom/nav_scratch");
    const std::string card = Cards()["top"]["path"];
    // Read before the popup opens, so the popup may already show one second less; the range below
    // allows exactly that.
    const int left = Cards()["top"]["timeLeft"];
    EXPECT_EQ(Tap(card + "/expire")["receiver"], card + "/expire");
    Step(1);
    const Json views = Send({{"op", "views"}})["views"];
    ASSERT_FALSE(views.empty());
    const std::string view = views[0]["object"];
    auto shown = [&] {
        return ShownSeconds(Send(
            {{"op", "get"}, {"path", view + "/bg/time"}, {"component", "Text"}, {"field", "text"}})["value"]);
    };
    const int opened = shown();
    EXPECT_GE(opened, left - 1);
    EXPECT_LE(opened, left);
    // 2.1 seconds are 126 frames: two ticks pass, with a small margin and well short of a third.
    Seconds(2.1);
    EXPECT_EQ(shown(), opened - 2) << "one second a tick";
    EXPECT_EQ(Tap(view + "/bg/Btn_ok")["receiver"], view + "/bg/Btn_ok");
    Step(2);
    EXPECT_TRUE(Send({{"op", "views"}})["views"].empty());
}

TEST_F(HubSceneFixture, CashOutFollowsTheRemoteSwitchAtTheTick) {
    Start();
    EXPECT_EQ(Hub()["haveCashOut"], false);
    Send({{"op", "remote"}, {"values", {{"android_dollar_ui", 1}}}, {"fetch", true}});
    // The fetched value first has to reach the remote data; the next wait then covers one hub
    // tick, where the switch is picked up.
    Seconds(1.5);
    EXPECT_EQ(Send({{"op", "remote"}})["remoteData"]["androidDollarUI"], 1);
    Seconds(1.2);
    EXPECT_EQ(Hub()["haveCashOut"], true);
    EXPECT_EQ(Hub()["moneyShown"], true) << "the dollar counter follows";
}

TEST_F(HubSceneFixture, TheFirstRunHelpShowsOncePerInstallationWhenCashOutIsOffered) {
    const std::string dollars = R"({"sdk":{"remote":{"values":{"android_dollar_ui":1}}}})";
    Start(false, dollars);
    ASSERT_EQ(Hub()["haveCashOut"], true);
    Json views = Send({{"op", "views"}})["views"];
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views[0]["view"], "HelpView");
    EXPECT_EQ(Send({{"op", "prefs.get"}, {"key", "money_notice"}})["value"], 1);
    // Quit and Start are called separately because Restart starts without the overlay. Cash out
    // might then not be offered, and a missing help popup would prove nothing.
    Quit();
    Start(false, dollars);
    EXPECT_TRUE(Send({{"op", "views"}})["views"].empty()) << "shown once per installation";
}

TEST_F(HubSceneFixture, ASecondPrizeOrTicketOpensThePrizePopupWhoseAdPaysFourTimes) {
    // A player past the new-player rules: outcomes come from the card's chances and the budget.
    std::filesystem::create_directories(dir.File("data/json"));
    // Written before Start, so that the game finds this profile when it boots and does not create
    // a new player's.
    ASSERT_TRUE(Engine::Files::WriteAtomically(
        dir.File("data/json/Profile_1"),
        R"({"id":1,"userId":"u-1","version":5,"coin":1000,"dollar":0.0,"adsCount":0,"stage":0,"ballId":"0"})"));
    Start();
    Tap("GameScene/Hub/bottom/nav_scratch");
    // Which card brings a popup depends on the draw, so the cards are played in turn, at most the
    // twelve of one set.
    for (int dealt = 0; dealt < 12; ++dealt) {
        Json top = Cards()["top"];
        ASSERT_FALSE(top.is_null()) << "the set ran out before a card with a popup came up";
        if (top["state"] == "locked") {
            const std::string unlock = top["path"].get<std::string>() + "/cover/unlock";
            Tap(unlock);
            for (int i = 0; i < 100 && Send({{"op", "ads"}})["showing"].is_null(); ++i) Seconds(0.1);
            ASSERT_EQ(Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
            Seconds(0.2);
            // Unlocking changed the card's state, so its data is read again before being used.
            top = Cards()["top"];
        }
        const bool popup = top["hitType"] == "HitOther" || top["raffle"] == true;
        if (!popup) {
            CompleteTopCard();
            continue;
        }
        // Id, coins and tickets are all noted before the scratch, as completing the card changes
        // them.
        const std::string id = Cards()["scratch"][0]["id"];
        const int coins = Profile()["coin"];
        const std::string raffle = top["raffle"] == true ? top["raffleId"].get<std::string>() : "";
        const int tickets = raffle.empty() ? 0 : Record("GlimRaffleData", raffle)["count"].get<int>();
        ASSERT_EQ(Scratch(Bands(9))["completed"], true);
        Seconds(0.5);
        const Json views = Send({{"op", "views"}})["views"];
        ASSERT_FALSE(views.empty());
        ASSERT_EQ(views[0]["view"], "WinView") << "card " << id;
        // CompleteTopCard closes this popup without its ad, so the scratch and the popup are
        // handled by hand here to reach the ad button.
        const std::string ads = views[0]["object"].get<std::string>() + "/frame/ads";
        Tap(ads);
        for (int i = 0; i < 100 && Send({{"op", "ads"}})["showing"].is_null(); ++i) Seconds(0.1);
        ASSERT_EQ(Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
        Seconds(4);
        // The ad replaces the single prize with four: 50 tokens on 1000 coins must give 1200, not
        // 1250.
        EXPECT_EQ(Profile()["coin"], coins + 4 * top["tokens"].get<int>())
            << "the second prize x4 for the ad";
        if (!raffle.empty()) {
            EXPECT_EQ(Record("GlimRaffleData", raffle)["count"], tickets + 4) << "4 tickets for the ad";
        }
        EXPECT_NE(Cards()["scratch"][0]["id"], id) << "the next card is on top";
        // One card with a popup is enough; the failure below is reached only when none of the
        // twelve had one.
        return;
    }
    FAIL() << "no card with a popup among the first twelve";
}

}  // namespace
