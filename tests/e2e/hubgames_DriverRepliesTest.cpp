// The hub games' driver replies as a signed-out player meets them: a refused "sweeps" places nothing,
// the lotto's and a raffle's countdowns that ran out read 0, as their pages show them, never below, and
// the cash-out's balances read as the profile holds them.
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {

using Json = ProgramProcess::Json;

class HubGamesDriverRepliesTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    // A game whose profile record holds `profile` (none: a new player), in the level scene.
    void Launch(const Json& profile = nullptr) {
        game.reset();
        if (!profile.is_null()) {
            ASSERT_TRUE(Engine::Files::CreateDirectories(dir.File("json")));
            ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("json/Profile_1"), profile.dump()));
        }
        game = std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--headless", "--drive", "--seed", "7", "--data-dir", dir.Path()});
        for (int i = 0; i < 100 && game->Send({{"op", "scene"}})["scene"] != "Ingame"; ++i)
            game->Send({{"op", "step"}, {"frames", 10}});
        ASSERT_EQ(game->Send({{"op", "prefs.set"}, {"key", "key_lotto_help_not_show"}, {"int", 1}})["ok"],
                  true);
    }
    Json Send(const Json& command) { return game->Send(command); }
    Json Show(const char* page) {
        Json opened = Send({{"op", "sweeps"}, {"do", "open"}, {"show", page}});
        EXPECT_EQ(opened["ok"], true) << opened.dump();
        Send({{"op", "step"}, {"frames", 5}});
        return opened;
    }

    TempDir dir;
    std::unique_ptr<ProgramProcess> game;
};

TEST_F(HubGamesDriverRepliesTest, ARefusedOpenPlacesNothing) {
    Json refused = Send({{"op", "sweeps"}, {"do", "open"}, {"show", "wheel"}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(Send({{"op", "sweeps"}})["hub"], nullptr) << "the pages were placed all the same";
    EXPECT_EQ(Send({{"op", "lotto"}})["page"], nullptr);
    EXPECT_EQ(Show("lotto")["hub"], "SweepsHub");
}

TEST_F(HubGamesDriverRepliesTest, CountdownsThatRanOutReadZero) {
    // The local draw is dated a day back: the next one is due now and the countdown stays at zero.
    Show("lotto");
    Send({{"op", "advance"}, {"seconds", 5}});
    Json lotto = Send({{"op", "lotto"}});
    EXPECT_EQ(lotto["page"]["leftSeconds"], 0) << lotto.dump();
    Json time = Send({{"op", "get"},
                      {"path", "SweepsHub/content/lotto/ball/board/time"},
                      {"component", "Text"},
                      {"field", "text"}});
    EXPECT_EQ(time["value"], "00 :00 :00");

    // The daily raffle three seconds before its drawing, then past it.
    const int toDrawing = Send({{"op", "raffles"}})["raffles"][0]["timer"]["timeToClaim"];
    ASSERT_EQ(Send({{"op", "clock.shift"}, {"seconds", toDrawing - 3}})["ok"], true);
    Show("raffle");
    Json raffles = Send({{"op", "raffles"}});
    ASSERT_EQ(raffles["raffles"][0]["state"], "running") << raffles.dump();
    EXPECT_LE(raffles["raffles"][0]["leftSeconds"].get<int>(), 3);
    Send({{"op", "advance"}, {"seconds", 6}});
    raffles = Send({{"op", "raffles"}});
    EXPECT_EQ(raffles["raffles"][0]["state"], "drawn") << raffles.dump();
    EXPECT_EQ(raffles["raffles"][0]["leftSeconds"], 0);
    EXPECT_EQ(raffles["raffles"][0]["timer"]["ready"], true);
}

TEST_F(HubGamesDriverRepliesTest, CashOutBalancesReadAsTheProfileHoldsThem) {
    Launch({{"id", 1}, {"version", 1}, {"coin", 45000}, {"dollar", 99.99}});
    Show("lotto");
    Json open = Send({{"op", "cashout"}, {"do", "open"}, {"view", "hub"}});
    ASSERT_EQ(open["ok"], true) << open.dump();
    const Json profile = Send({{"op", "profile"}})["profile"];
    EXPECT_EQ(profile["dollar"], 99.99);
    EXPECT_EQ(open["dollars"], profile["dollar"]) << open.dump();
    EXPECT_EQ(open["coins"], 45000);
    Json balance = Send({{"op", "get"},
                         {"path", open["view"].get<std::string>() + "/wallet/label/cash/count"},
                         {"component", "Text"},
                         {"field", "text"}});
    EXPECT_EQ(balance["value"], "99.99");
}

// A picker ball tells its number and whether it is chosen, as the player sees its glow.
TEST_F(HubGamesDriverRepliesTest, APickerBallTellsWhetherItIsChosen) {
    Show("lotto");
    Send({{"op", "tap"}, {"path", "SweepsHub/content/lotto/btn"}});
    Send({{"op", "step"}, {"frames", 5}});
    const std::string ball = "ViewManager/UIRoot/LottoAddNumberView/card/red_panel/ball6";
    auto fields = [&] { return Send({{"op", "get"}, {"path", ball}, {"component", "LottoBall"}})["fields"]; };
    EXPECT_EQ(fields(), Json({{"isRedBall", true}, {"index", 6}, {"isSelect", false}}));
    for (bool chosen : {true, false}) {
        Send({{"op", "tap"}, {"path", ball}});
        EXPECT_EQ(fields()["isSelect"], chosen);
        EXPECT_EQ(Send({{"op", "find"}, {"path", ball + "/front"}})["activeSelf"], chosen);
    }
}

// The arcade's cash-out view: the chosen tab's label wears the shown plate, the other the hidden one
// with its title in the view's blue, so that each reads on its plate.
TEST_F(HubGamesDriverRepliesTest, TheArcadeViewsTabLabelsSwapTheirPlates) {
    const std::string view = "ViewManager/UIRoot/PaypalView/";
    ASSERT_EQ(Send({{"op", "cashout"}, {"do", "open"}, {"view", "arcade"}})["view"],
              "ViewManager/UIRoot/PaypalView");
    const Json plates = Send({{"op", "get"}, {"path", view}, {"component", "PaypalView"}})["fields"];
    ASSERT_NE(plates["ShowImage"], plates["HiddenImage"]) << plates.dump();
    auto field = [&](const std::string& path, const char* component, const char* name) {
        return Send(
            {{"op", "get"}, {"path", view + path}, {"component", component}, {"field", name}})["value"];
    };
    for (const char* tab : {"reward", "cash"}) {
        Send({{"op", "tap"}, {"path", view + "wallet/label/" + tab}});
        const bool cash = std::string(tab) == "cash";
        EXPECT_EQ(field("wallet/label/cash", "Image", "sprite"), plates[cash ? "ShowImage" : "HiddenImage"])
            << tab;
        EXPECT_EQ(field("wallet/label/reward", "Image", "sprite"), plates[cash ? "HiddenImage" : "ShowImage"])
            << tab;
        EXPECT_EQ(field(cash ? "wallet/label/reward/Text" : "wallet/label/cash/Text", "Text", "color"),
                  "#0084E5FF")
            << tab;
    }
}

}  // namespace
