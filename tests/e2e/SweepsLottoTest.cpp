// The lotto through the driver against the real game service on loopback: the local draw while not
// signed in, the service's draw once signed in, a quick-pick ticket that the next draw hits paying
// its prize row once (and the leaderboard's new period counting it from its floor), and malformed or
// older draws from a faulty peer changing nothing, and ten pending tickets stopping the ad button.
#include "SweepsServiceFixture.h"

namespace {

using namespace sweeps_e2e;

class SweepsLottoTest : public SweepsServiceFixture {};

constexpr const char* kPicker = "ViewManager/UIRoot/LottoAddNumberView/card/btn";

TEST_F(SweepsLottoTest, LocalDrawThenTheServicesDrawAndAQuickPickHitPaysItsRow) {
    auto game = Game("lotto", {{"Profile_1", Profile({{"coin", 200}})},
                               {"GlimLeaderboardData_0",
                                {{"id", "0"}, {"coin", 5300}, {"currentRanking", 12}, {"lastRanking", 30}}}});
    OpenPages(*game);
    Json lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["draw"]["numbers"], Json({23, 32, 21, 55, 30, 18}));
    EXPECT_EQ(lotto["draw"]["stamp"], lotto["now"].get<int64_t>() - 86400);
    EXPECT_EQ(lotto["page"]["leftSeconds"], 0);

    Admin("/test/lotto?numbers=5,10,15,20,25,30");
    ASSERT_EQ(SignIn(*game)["tokenHeld"], true);
    ShowAgain(*game, "lotto");
    lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["draw"]["numbers"], Json({5, 10, 15, 20, 25, 30}));
    EXPECT_LE(lotto["draw"]["stamp"].get<int64_t>(), lotto["now"].get<int64_t>());
    EXPECT_GT(lotto["draw"]["stamp"].get<int64_t>(), lotto["now"].get<int64_t>() - 86400);

    Tap(*game, "SweepsHub/content/lotto/btn");
    Tap(*game, kPicker);  // quick pick
    Tap(*game, kPicker);  // done
    game->Send({{"op", "step"}, {"frames", 30}});
    lotto = game->Send({{"op", "lotto"}});
    ASSERT_EQ(lotto["tickets"][0]["state"], "pending") << lotto.dump();
    EXPECT_EQ(lotto["page"]["pending"], 1);
    EXPECT_EQ(lotto["page"]["adButton"], true);
    const Json ticket = lotto["tickets"][0]["numbers"];

    // The next day's draw holds the ticket's first number only.
    std::string next = std::to_string(ticket[0].get<int>());
    for (int p = 1; p < 6; ++p) next += "," + std::to_string(ticket[p].get<int>() % (p == 5 ? 40 : 60) + 1);
    Admin("/test/lotto?numbers=" + next);
    Admin("/test/clock?shift=86400");
    ShiftGameClock(*game, 86400);
    ShowAgain(*game, "lotto");
    // The prize popup pays nothing itself: closing it starts the fly-in, which lands a second later.
    Json coinsBefore = game->Send({{"op", "profile"}})["profile"]["coin"];
    EXPECT_EQ(coinsBefore, 200);
    Tap(*game, "ViewManager/UIRoot/WinView/frame/got_it");
    game->Send({{"op", "step"}, {"frames", 90}});
    lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["page"]["prizesPaid"], 1);
    EXPECT_EQ(lotto["tickets"][0]["state"], "free");
    EXPECT_EQ(lotto["draw"]["numbers"][0], ticket[0]);
    Json profile = game->Send({{"op", "profile"}})["profile"];
    EXPECT_EQ(profile["coin"], 400) << "row 0 pays 200 tokens";
    Json board = game->Send({{"op", "leaderboard"}});
    EXPECT_EQ(board["player"]["score"], 200) << "the day passed: a new period starts with the prize";
    EXPECT_EQ(board["player"]["ranking"], 1000) << "a score of 200 ranks at the curve's far end";
}

TEST_F(SweepsLottoTest, MalformedOrOlderDrawsFromAFaultyPeerChangeNothing) {
    auto game = Game("faulty");
    OpenPages(*game);
    ASSERT_EQ(SignIn(*game)["tokenHeld"], true);
    const Json held = game->Send({{"op", "lotto"}})["draw"];
    ShiftGameClock(*game, 86400);
    const std::string ask = "\"Code\":\"0000\"";
    struct Case {
        const char* numbers;
        int64_t unixStamp;
        const char* refusal;
    } cases[] = {{"1,2,3,4,5", 2000000000, ""},  // not six numbers: the transport refuses the reply already
                 {"1,2,3,4,5,41", 2000000000, "numbers"},
                 {"0,2,3,4,5,6", 2000000000, "numbers"},
                 {"1,2,3,4,5,6", 1000000000, "older"}};
    for (const Case& c : cases) {
        Json body = {{"name", "LottoData"},
                     {"Number", c.numbers},
                     {"Timestamp", c.unixStamp},
                     {"RewardType", 0},
                     {"RewardCount", 5}};
        Script({{Act::Answer, body.dump(), ask}});
        ShowAgain(*game, "lotto");
        Json lotto = game->Send({{"op", "lotto"}});
        EXPECT_EQ(lotto["draw"], held) << c.numbers;
        EXPECT_EQ(lotto["page"]["lastRefusal"], c.refusal) << c.numbers;
    }
}

// In the hub scene itself the lotto page opens (its help first, and a local draw) only once the player
// goes to it.
TEST_F(SweepsLottoTest, TheHubScenesLottoPageOpensWhenThePlayerGoesToIt) {
    auto game = Game("hub");
    game->Send({{"op", "bundle"}, {"do", "load"}});
    for (int i = 0; i < 100 && game->Send({{"op", "bundle"}})["open"].empty(); ++i)
        game->Send({{"op", "step"}, {"frames", 5}});
    ASSERT_EQ(game->Send({{"op", "hub"}, {"do", "open"}})["ok"], true);
    for (int i = 0; i < 100 && game->Send({{"op", "scene"}})["scene"] != "GameScene"; ++i)
        game->Send({{"op", "step"}, {"frames", 10}});
    game->Send({{"op", "step"}, {"frames", 60}});
    Json lotto = game->Send({{"op", "lotto"}});
    ASSERT_EQ(lotto["page"]["path"], "GameScene/Hub/content/lotto") << lotto.dump();
    EXPECT_EQ(lotto["draw"]["stamp"], 0) << "the hidden page asked for nothing";
    EXPECT_TRUE(game->Send({{"op", "views"}})["views"].empty());
    Tap(*game, "GameScene/Hub/bottom/nav_lotto");
    Json views = game->Send({{"op", "views"}})["views"];
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back()["view"], "LottoHelpView");
    lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["draw"]["numbers"], Json({23, 32, 21, 55, 30, 18}));
    EXPECT_EQ(game->Send({{"op", "leaderboard"}})["ready"], true);
}

// Each ticket after the free one costs a rewarded ad; at ten pending tickets the ad button stops.
TEST_F(SweepsLottoTest, TenPendingTicketsDisableTheAdButton) {
    auto game = Game("ten");
    OpenPages(*game);
    auto fill = [&game] {
        Tap(*game, kPicker);
        Tap(*game, kPicker);
        game->Send({{"op", "step"}, {"frames", 30}});
    };
    Tap(*game, "SweepsHub/content/lotto/btn");
    fill();
    for (int ticket = 2; ticket <= 10; ++ticket) {
        Json page = game->Send({{"op", "lotto"}})["page"];
        ASSERT_EQ(page["adInteractable"], true) << ticket;
        Tap(*game, "SweepsHub/content/lotto/ads");
        Json ads;
        for (int i = 0; i < 100 && (ads = game->Send({{"op", "ads"}}))["showing"].is_null(); ++i)
            game->Send({{"op", "step"}, {"frames", 6}});
        ASSERT_FALSE(ads["showing"].is_null()) << "no rewarded ad came on screen for ticket " << ticket;
        ASSERT_EQ(game->Send({{"op", "ads"}, {"do", "complete"}})["ok"], true);
        game->Send({{"op", "step"}, {"frames", 10}});
        fill();
    }
    Json lotto = game->Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["page"]["pending"], 10);
    EXPECT_EQ(lotto["page"]["adInteractable"], false);
    EXPECT_EQ(lotto["freeSlots"], 0);
    Json label = game->Send({{"op", "get"},
                             {"path", "SweepsHub/content/lotto/ads/Text"},
                             {"component", "Text"},
                             {"field", "text"}});
    EXPECT_EQ(label["value"], "ADD NUMBERS (0)");
}

}  // namespace
