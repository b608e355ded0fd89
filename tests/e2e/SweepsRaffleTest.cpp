// Raffles and the leaderboard through the driver against the real game service on loopback: three
// tickets bought with exactly the balance they cost, a reveal after the period naming the service's
// winner, free tickets of the lucky lights added once, and the leaderboard's period and top three from the
// service with a new period resetting the player's score.
#include "SweepsServiceFixture.h"

namespace {

using namespace sweeps_e2e;

// Nothing here scripts the peer, so the game's requests in these tests are forwarded to the
// service. What the service answers is steered through Admin instead.
class SweepsRaffleTest : public SweepsServiceFixture {};

// Both paths end in a slash and are joined to a child's path. They are plain char pointers, so one
// side has to become a std::string before a literal can be added.
constexpr const char* kItem = "SweepsHub/content/raffle/mask/content/item0/";
constexpr const char* kBuy = "ViewManager/UIRoot/BuyRaffleView/";

// Asks the game anew on each call and returns a copy, so a row read before a tap does not show
// what the tap changed. Row 0 is the raffle that kItem's item0 shows.
Json RaffleZero(ProgramProcess& game) {
    return game.Send({{"op", "raffles"}})["raffles"][0];
}

TEST_F(SweepsRaffleTest, ThreeTicketsForTheirExactPriceThenARevealNamesTheServicesWinner) {
    auto game = Game("raffle", {{"Profile_1", Profile({{"coin", 600}})}});
    OpenPages(*game, "raffle");
    EXPECT_EQ(RaffleZero(*game)["state"], "running");
    Tap(*game, std::string(kItem) + "detail/buy_btn");
    // The count starts at 0 and 600 tokens cover three tickets at 200 each, so the fourth press
    // finds nothing left to spend and brings up the notice.
    for (int press = 0; press < 4; ++press) Tap(*game, std::string(kBuy) + "buy_panel/count/add");
    EXPECT_EQ(game->Send({{"op", "find"}, {"path", std::string(kBuy) + "buy_panel/notice"}})["active"], true)
        << "a fourth ticket is more than the balance";
    Tap(*game, std::string(kBuy) + "back");
    EXPECT_EQ(game->Send({{"op", "profile"}})["profile"]["coin"], 0);
    EXPECT_EQ(RaffleZero(*game)["count"], 3);

    // The winner has to be set before ShowAgain, because the page asks the service as it is shown.
    Admin("/test/raffle?userId=77&name=Vera&avatar=");
    ASSERT_EQ(SignIn(*game)["tokenHeld"], true);
    ShiftGameClock(*game, 86400);
    ShowAgain(*game, "raffle");
    Json raffles = game->Send({{"op", "raffles"}});
    EXPECT_EQ(raffles["raffles"][0]["state"], "drawn");
    EXPECT_EQ(raffles["winner"]["name"], "Vera");
    EXPECT_EQ(raffles["winner"]["id"], "77");
    Tap(*game, std::string(kItem) + "detail/reveal_btn");
    Json text = game->Send({{"op", "get"},
                            {"path", "ViewManager/UIRoot/RaffleWinnerView/frame/Text"},
                            {"component", "Text"},
                            {"field", "text"}});
    EXPECT_EQ(text["value"], "Player Vera");
    Json after = RaffleZero(*game);
    EXPECT_EQ(after["count"], 0);
    EXPECT_EQ(after["state"], "running");
    // A full period is 86400 seconds; the bound leaves ten for the time that passes between the
    // reveal and this read.
    EXPECT_GE(after["timer"]["timeToClaim"].get<int>(), 86390) << "the next period started at the reveal";
}

TEST_F(SweepsRaffleTest, TheLeaderboardTakesTheServicesPeriodAndANewPeriodResetsTheScore) {
    auto game = Game("board", {{"Profile_1", Profile({{"coin", 700}})},
                               {"GlimLeaderboardData_0",
                                {{"id", "0"}, {"coin", 5300}, {"currentRanking", 12}, {"lastRanking", 30}}}});
    ASSERT_EQ(SignIn(*game)["tokenHeld"], true);
    OpenPages(*game, "raffle");
    // OpenPages only steps a few frames, so the service's answers are waited for here before the
    // board is read.
    Settle(*game);
    Json board = game->Send({{"op", "leaderboard"}});
    ASSERT_EQ(board["ready"], true) << board.dump();
    ASSERT_EQ(board["top"].size(), 3u);
    EXPECT_GT(board["top"][2]["coin"].get<int>(), 5300) << "the third place stays above the player's score";
    EXPECT_GT(board["period"]["end"].get<int64_t>(), board["now"].get<int64_t>());
    EXPECT_LE(board["period"]["end"].get<int64_t>(), board["now"].get<int64_t>() + 86400);
    EXPECT_EQ(board["player"]["score"], 5300);

    // The period's end was at most 86400 seconds ahead, so a shift of 86400 reaches it wherever in
    // the period the test began.
    ShiftGameClock(*game, 86400);
    // The service's clock has to follow the game's, or the period it names would still end no
    // later than the game's shifted time and the last check would fail.
    Admin("/test/clock?shift=86400");
    Tap(*game, std::string(kItem) + "detail/buy_btn");  // spending is a change of the balance too
    Tap(*game, std::string(kBuy) + "buy_panel/count/add");
    Tap(*game, std::string(kBuy) + "back");
    Settle(*game);
    board = game->Send({{"op", "leaderboard"}});
    EXPECT_EQ(board["player"]["score"], 0);
    EXPECT_EQ(board["player"]["ranking"], 10000);
    EXPECT_GT(board["period"]["end"].get<int64_t>(), board["now"].get<int64_t>())
        << "the new period was asked for";
}

TEST_F(SweepsRaffleTest, FreeTicketsOfTheLuckyLightsAreAddedOnceOnClose) {
    auto game = Game("free");
    OpenPages(*game, "raffle");
    Tap(*game, std::string(kItem) + "detail/buy_btn");
    Tap(*game, std::string(kBuy) + "buy_panel/more_tickets");
    Tap(*game, "ViewManager/UIRoot/FreeRaffleView/box/spin_btn");
    Json ads;
    // Waits at most 600 frames, in steps of six. The reply is assigned inside the condition, so
    // after the loop ads holds the last one, and the assertion below tells an ad on screen from a
    // wait that ran out.
    for (int i = 0; i < 100 && (ads = game->Send({{"op", "ads"}}))["showing"].is_null(); ++i)
        game->Send({{"op", "step"}, {"frames", 6}});
    ASSERT_FALSE(ads["showing"].is_null()) << "no rewarded ad came on screen";
    ASSERT_EQ(game->Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
    game->Send({{"op", "step"}, {"frames", 480}});  // the light's roll and its blinking
    Json won = game->Send({{"op", "get"},
                           {"path", "ViewManager/UIRoot/FreeRaffleView/box/center/Text"},
                           {"component", "Text"},
                           {"field", "text"}});
    // Read only after the roll has ended, since std::stoi throws on text that does not start with
    // a number. The number won is taken from the label rather than fixed in the test, and the
    // raffle's count is compared with it.
    const int tickets = std::stoi(won["value"].get<std::string>());
    EXPECT_GE(tickets, 2);
    EXPECT_LE(tickets, 9);
    EXPECT_EQ(RaffleZero(*game)["count"], 0) << "nothing is added before the game closes";
    Tap(*game, "ViewManager/UIRoot/FreeRaffleView/box/close");
    EXPECT_EQ(RaffleZero(*game)["count"], tickets);
    Tap(*game, std::string(kBuy) + "back");
    // The buy view stayed open beneath the lights, so it is closed last. With 5 tickets won, the
    // count must stay 5 and not become 10.
    EXPECT_EQ(RaffleZero(*game)["count"], tickets) << "closing the buy view with nothing chosen adds nothing";
}

}  // namespace
