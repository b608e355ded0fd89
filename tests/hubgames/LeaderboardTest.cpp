// The leaderboard: the ranking formula at its edges and its floor, the score from token gains (losses,
// snapshot restores and short top lists left out), the period reset, and the view's texts.
#include <gtest/gtest.h>

#include "HubGamesFixture.h"
#include "data/GlimLeaderboardData.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"
#include "hubgames/GlimraLeaderboardView.h"
#include "hubgames/LeaderboardManager.h"
#include "hubgames/LeaderboardModel.h"
#include "hubgames/LeaderboardRanking.h"
#include "service/SnapshotRestore.h"

namespace {

TEST(LeaderboardRankingTest, TheRankingFollowsTheSineAndSkipsItsFloor) {
    // No value means no ranking: a score of 199 is just under the floor of 200, and a third place
    // at or under the floor gives none either. A score equal to the third place ranks 4, right
    // behind the top three. 2600 lies halfway between 200 and 5000 yet ranks 297, so the scale is
    // not linear.
    struct Case {
        int32_t score, third;
        std::optional<int32_t> ranking;
    } cases[] = {{199, 5000, std::nullopt}, {200, 5000, 1000}, {5000, 5000, 4},
                 {2600, 5000, 297},         {9800, 5000, 979}, {500, 200, std::nullopt},
                 {500, 150, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardRanking::Rank(c.score, c.third), c.ranking) << c.score << " " << c.third;
}

class LeaderboardTest : public HubGamesFixture {
protected:
    // The tables must be loaded before the page is placed, and Init hands it the host; the tests
    // reach the model only after this.
    void Open() {
        Start();
        part = PlacePage<LeaderboardManager>("Hub/Sweeps/Leaderboard", "leaderboard");
        ASSERT_TRUE(part);
        part->Init(*hub);
    }
    LeaderboardModel& Model() { return LeaderboardModel::Instance(); }
    GlimLeaderboardData& Row() { return *Data().glimLeaderboardDataList[0]; }
    // Keeps the given order, so callers pass the scores from first place to third. The names
    // follow from the scores, such as "p5000".
    Msg::Ranking Top(std::vector<int32_t> coins) {
        Msg::Ranking ranking;
        for (int32_t coin : coins) {
            Msg::WinnerData entry;
            entry.UserName = "p" + std::to_string(coin);
            entry.Coin = coin;
            ranking.Winners.push_back(entry);
        }
        return ranking;
    }
    void Gain(int32_t tokens) { TheProfile().SetCoin(TheProfile().Coin() + tokens); }
    LeaderboardManager* part = nullptr;
};

TEST_F(LeaderboardTest, NotSignedInThePeriodAndTopThreeAreLocalAndReady) {
    Open();
    ASSERT_TRUE(part->IsReady());
    const auto& top = Model().RankingMsg()->Winners;
    ASSERT_EQ(top.size(), 3u);
    // The ids are numeric and the three names count up from the first one.
    const int first = std::stoi(top[0].UserId);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(top[i].UserName, "player_" + std::to_string(first + i));
        EXPECT_GE(top[i].Coin, 5000);
        EXPECT_LT(top[i].Coin, 10000);
    }
    EXPECT_FALSE(Model().RankingInfoMsg()->WinnerName.empty());
}

TEST_F(LeaderboardTest, GainsCountAndLossesRestoresAndShortListsDoNot) {
    Open();
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({9000, 8000, 5000})));
    TheProfile().SetCoin(1000);
    // The score takes the difference, 1000 − 100 = 900, and not the new balance.
    EXPECT_EQ(Row().Coin(), 900) << "a gain counts (100 was the balance before)";
    const int32_t ranking = Row().CurrentRanking();
    EXPECT_EQ(ranking, *LeaderboardRanking::Rank(900, 5000));
    TheProfile().SetCoin(300);
    EXPECT_EQ(Row().Coin(), 900) << "spending never lowers the score";
    {
        // Holds for this block only, so the jump from 300 to 60000 happens inside it and later
        // changes count again.
        SnapshotRestore::Scope restoring;
        TheProfile().SetCoin(60000);
    }
    EXPECT_EQ(Row().Coin(), 900) << "a restored balance is no gain";
    // The update returns true even though two entries are too few; the three held before stay.
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({7000, 6000})));
    EXPECT_EQ(Model().RankingMsg()->Winners.size(), 3u) << "a short list is skipped";
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({300, 250, 200})));
    // The player has 900, so the lifted third place lies between 1000 and 1099.
    const int32_t third = Model().RankingMsg()->Winners[2].Coin;
    EXPECT_TRUE(third >= 1000 && third < 1100)
        << third << ": the third place is lifted 100 to 199 above the player";
}

TEST_F(LeaderboardTest, TheThirdPlaceAtTheFloorGivesNoRanking) {
    Open();
    // With a score of 0 the third place of 200 needs no lifting and stays at the floor, the case
    // in which Rank gives no value; the ranking set here must then survive the gain.
    Row().SetCoin(0);
    Row().SetCurrentRanking(10000);
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({300, 250, 200})));
    Gain(500);
    EXPECT_EQ(Row().Coin(), 500);
    EXPECT_EQ(Row().CurrentRanking(), 10000) << "no ranking against a third place at the floor";
}

TEST_F(LeaderboardTest, AGainAfterTheDeadlineStartsANewPeriodWithThatGain) {
    Open();
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({9000, 8000, 5000})));
    // Gives the old period a score of 2900, so that a missing reset would show.
    TheProfile().SetCoin(3000);
    ASSERT_GT(Row().Coin(), 0);
    const int64_t oldDeadline = Model().RankingInfoMsg()->Deadline;
    Engine::Clock::Shift(86400);
    TheProfile().SetCoin(3100);
    // Only 3100 − 3000 counts in the new period, not 2900 + 100. A score of 100 is under the
    // floor, so the ranking stays at 10000, which the view shows as "not eligible".
    EXPECT_EQ(Row().Coin(), 100);
    EXPECT_EQ(Row().CurrentRanking(), 10000);
    EXPECT_GT(Model().RankingInfoMsg()->Deadline, oldDeadline);
    EXPECT_EQ(GlimraLeaderboardView::RankingText(Row().CurrentRanking()), "not eligible");
}

TEST_F(LeaderboardTest, TheViewShowsThePeriodTheTopThreeAndThePlayer) {
    Open();
    ASSERT_TRUE(Model().OnLeaderboardUpdate(Top({9000, 8000, 5000})));
    // From the starting balance of 100 this is a gain of 2600, the number the view must show.
    TheProfile().SetCoin(2700);
    ASSERT_TRUE(part->OpenView());
    Step();
    Engine::SceneObject* view = TopViewObject();
    ASSERT_TRUE(view);
    auto text = [&](const char* path) { return ViewParts::TextAt(view->GetTransform(), path)->GetText(); };
    EXPECT_EQ(text("platform/0/token"), "9000");
    EXPECT_EQ(text("platform/2/name"), "p5000");
    EXPECT_EQ(text("down/win_coin"), "2600");
    EXPECT_EQ(text("down/ranking"), std::to_string(Row().CurrentRanking()));
    EXPECT_EQ(text("winner").find("{0}"), std::string::npos);
}

}  // namespace
