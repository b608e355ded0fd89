// The leaderboard's top three as a signed-in player sees it against the real game service: the other
// players of the day, never the player himself. His own score and ranking show below the podium; were
// he listed too, the lift that keeps the third place above him would show him with tokens he never won.
#include "SweepsServiceFixture.h"

namespace {

using namespace sweeps_e2e;

class SweepsLeaderboardTest : public SweepsServiceFixture {
protected:
    // A signed-in game whose leaderboard score is `score`, with the leaderboard known.
    std::unique_ptr<ProgramProcess> PlayerWithScore(const std::string& name, int score) {
        auto game =
            Game(name, {{"GlimLeaderboardData_0",
                         {{"id", "0"}, {"coin", score}, {"currentRanking", 10000}, {"lastRanking", 10000}}}});
        EXPECT_EQ(SignIn(*game)["tokenHeld"], true);
        return game;
    }
    static std::string UserId(ProgramProcess& game) {
        return game.Send({{"op", "profile"}})["profile"]["userId"].get<std::string>();
    }
    static Json Board(ProgramProcess& game) {
        Json board;
        for (int i = 0; i < 50 && (board = game.Send({{"op", "leaderboard"}}))["ready"] != true; ++i)
            Settle(game);
        return board;
    }
};

TEST_F(SweepsLeaderboardTest, TheTopThreeAreTheOtherPlayersOfTheDay) {
    std::string rival;
    {
        auto other = PlayerWithScore("rival", 900);  // the sign-in uploads the score
        rival = UserId(*other);
    }
    ASSERT_FALSE(rival.empty());
    const std::string view = "ViewManager/UIRoot/LeaderboardView/";
    const struct {
        const char* name;
        int score;
    } cases[] = {{"newcomer", 0}, {"leader", 5300}};
    for (const auto& c : cases) {
        auto game = PlayerWithScore(c.name, c.score);
        const std::string self = UserId(*game);
        OpenPages(*game, "raffle");
        Json board = Board(*game);
        ASSERT_EQ(board["ready"], true) << c.name << ": " << board.dump();
        ASSERT_EQ(board["top"].size(), 3u) << c.name;
        bool rivalListed = false;
        for (const Json& entry : board["top"]) {
            EXPECT_NE(entry["userId"], self) << c.name << " is among his own top three: " << board.dump();
            rivalListed = rivalListed || entry["userId"] == rival;
        }
        EXPECT_TRUE(rivalListed) << c.name << ": " << board.dump();
        EXPECT_GT(board["top"][2]["coin"].get<int>(), c.score) << c.name;
        EXPECT_EQ(board["player"]["score"], c.score) << c.name;

        ASSERT_EQ(game->Send({{"op", "leaderboard"}, {"do", "view"}})["ok"], true) << c.name;
        game->Send({{"op", "step"}, {"frames", 5}});
        auto text = [&](const std::string& path) {
            return game->Send(
                {{"op", "get"}, {"path", view + path}, {"component", "Text"}, {"field", "text"}})["value"];
        };
        EXPECT_EQ(text("down/win_coin"), std::to_string(c.score)) << c.name;
        for (const char* place : {"0", "1", "2"})
            EXPECT_NE(text(std::string("platform/") + place + "/name"), "player_" + self.substr(0, 4))
                << c.name << " stands on his own podium";
    }
}

}  // namespace
