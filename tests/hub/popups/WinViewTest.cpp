// The prize popup: what it lists, one button without the ad and two with it, the answer it gives and
// the interstitial after a close without the ad, and the edges of the ranking line.
#include <gtest/gtest.h>

#include <optional>

#include "hub/popups/GlimraWinView.h"
#include "hub/popups/HubPopupFixture.h"

namespace hub_popups_test {
namespace {

// Opens the prize popup from a context the test fills in, presses one of its buttons and checks
// what was shown and what came back. Prize builds a context of 120 tokens whose callback appends
// to `answers`, and Open pushes it and runs one frame so the view can be read. Popups are found by
// the path "WinView/...", so each one has to be closed before the next opens. `answers` and the
// interstitial count live across the cases of a loop, which is why the first is cleared and the
// second compared with an earlier reading.
class WinViewTest : public HubPopupFixture {
protected:
    std::shared_ptr<GlimraWinViewContext> Prize(bool multipleAble) {
        auto context = std::make_shared<GlimraWinViewContext>(*hub);
        context->tokenCount = 120;
        context->multipleAble = multipleAble;
        context->finishCallback = [this](bool watched) { answers.push_back(watched); };
        return context;
    }
    void Open(std::shared_ptr<GlimraWinViewContext> context) {
        Stack().Push(std::move(context));
        Step(1);
    }
    std::vector<bool> answers;
};

TEST_F(WinViewTest, ItListsTokensDollarsAndRaffleTickets) {
    auto context = Prize(false);
    context->moneyValue = 0.25f;
    // "r1" is the raffle row the fixture adds under the name "Daily Raffle", so a count of 2 reads
    // "x2 Daily Raffle".
    context->raffleId = "r1";
    context->raffleCount = 2;
    Open(context);
    EXPECT_EQ(TextOf("WinView/frame/content/win_token/count"), "120");
    EXPECT_EQ(TextOf("WinView/frame/content/win_money/count"), "0.25");
    EXPECT_EQ(TextOf("WinView/frame/content/win_raffle/count"), "x2 Daily Raffle");

    // Closes the first popup so that the lookups below can only find the second, which leaves
    // money and raffle at their defaults.
    Press("WinView/frame/got_it");
    auto tokensOnly = Prize(false);
    Open(tokensOnly);
    EXPECT_TRUE(Shown("WinView/frame/content/win_token"));
    EXPECT_FALSE(Shown("WinView/frame/content/win_money"));
    EXPECT_FALSE(Shown("WinView/frame/content/win_raffle"));
}

TEST_F(WinViewTest, TheButtonsAnswerOnceAndOnlyAWatchedAdSkipsTheInterstitial) {
    struct Case {
        const char* what;
        bool multipleAble;
        const char* press;  // nullptr: the ad button, watched to its end
        bool watched;
        int interstitials;
    };
    const Case cases[] = {
        {"single button", false, "got_it", false, 1},
        {"ok beside the ad", true, "ok", false, 1},
        {"the ad watched", true, nullptr, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        const int before = Interstitials();
        Open(Prize(c.multipleAble));
        EXPECT_EQ(Shown("WinView/frame/got_it"), !c.multipleAble);
        EXPECT_EQ(Shown("WinView/frame/ads"), c.multipleAble);
        EXPECT_EQ(Shown("WinView/frame/ok"), c.multipleAble);
        if (c.press) {
            Press(std::string("WinView/frame/") + c.press);
        } else {
            Press("WinView/frame/ads");
            WatchAd();
        }
        EXPECT_EQ(Stack().Count(), 0u);
        // Comparing the whole list checks the number of answers as well as the value: a callback
        // run twice would give two entries and fail.
        EXPECT_EQ(answers, std::vector<bool>{c.watched});
        EXPECT_EQ(Interstitials() - before, c.interstitials);
        // A placement set to 0 still shows on a draw of 0: close what came up before the next case.
        if (Ads().Showing()) Ads().Close();
        Step(1);
    }
}

TEST_F(WinViewTest, TheRankingLineShowsOnlyRealPlaces) {
    struct Case {
        int32_t ranking;
        std::optional<std::string> line;
    };
    // The visible range is tested on both sides of each end: 0 hides the line and 1 shows it, 999
    // shows it and 1000 hides it.
    const Case cases[] = {
        {0, std::nullopt}, {1, "1"}, {999, "999"}, {1000, std::nullopt}, {10000, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranking);
        // Set before Open, because the line is read only one frame after the popup is pushed.
        TorviGame::GameData::Instance()->glimLeaderboardDataList[0]->SetCurrentRanking(c.ranking);
        Open(Prize(false));
        EXPECT_EQ(Shown("WinView/frame/ranking"), c.line.has_value());
        if (c.line) {
            EXPECT_EQ(TextOf("WinView/frame/ranking/text"), *c.line);
        }
        Press("WinView/frame/got_it");
        Step(1);
    }
}

}  // namespace
}  // namespace hub_popups_test
