// The home-spin reels played through the driver: what the three windows show after a spin (three goal
// symbols for a hit, three equal others for the second prize, three different for a miss), what each
// outcome pays, the free spin kept with the card and the ad spin after it, and one spin at a time.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "hub/games/GlimraHomeSpinViewContext.h"
#include "hub/games/HubGameFixture.h"

using namespace hubgames_test;

namespace {

// The tests set a card's chances or free spins in the live tables first, then judge the result
// from the driver's replies, the wallet and the popup record.
class HomeSpinViewTest : public HubGameFixture {
protected:
    // Spins card `id` (opening its reels) and waits until the third reel has stopped.
    Json SpinAndStop(const std::string& id) {
        // EXPECT rather than ASSERT, because a fatal ASSERT returns without a value and compiles
        // only in void functions. After a refused press the helper therefore still runs on into
        // the wait below.
        const Json pressed = Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", id}});
        EXPECT_EQ(pressed["ok"], true) << pressed.dump();
        EXPECT_EQ(pressed["rolling"], true);
        EXPECT_TRUE(StepUntil([&] { return ReelsState()["rolling"] == false; }, 15));
        return ReelsState();
    }
    // Keeps the reply's reel order, so the result can be compared with the drawn targets position
    // by position, or put into a set to count different symbols.
    static std::vector<int> Shown(const Json& reels) {
        std::vector<int> symbols;
        for (const Json& reel : reels["reels"]) symbols.push_back(reel["symbol"]);
        return symbols;
    }
    // The live row, not a copy: a chance or free spin set here counts for the next spin. Fetch it
    // again after Restart, which loads the tables anew.
    GlimHomeSpinData& Card(const std::string& id) { return *Data().glimHomeSpinDataDictionary.at(id); }
};

TEST_F(HomeSpinViewTest, ANewPlayersFirstTokenCardHitsItsGoalAndPaysStraightAway) {
    OpenHub();
    // The new-player rule applies only to a small wallet; the tests that need it out of the way
    // set 1000 coins first.
    ASSERT_LT(Player().Coin(), 500);
    const int coins = Player().Coin();
    const Json reels = SpinAndStop("0");
    const int goal = Card("0").targetId;
    EXPECT_EQ(Shown(reels), (std::vector<int>{goal, goal, goal}));
    EXPECT_EQ(reels["targets"], Json({goal, goal, goal}));
    EXPECT_EQ(reels["freeSpin"], 0) << "the free spin is spent and kept with the card";
    EXPECT_EQ(OpenPopup(), nullptr) << "a goal win pays without a popup";
    // The host credits a fly-in one second after it is asked for, so 1.5 seconds leaves half a
    // second for the view to become idle as well.
    Advance(1.5f);
    EXPECT_EQ(Player().Coin() - coins, Card("0").token);
    EXPECT_EQ(ReelsState()["busy"], false);
}

TEST_F(HomeSpinViewTest, WithoutBudgetEverySpinShowsThreeDifferentSymbolsAndPaysNothing) {
    OpenHub();
    Player().SetCoin(1000);        // past the new-player rule
    Player().SetAdsCount(100000);  // beyond the release table: no budget
    // The cards share one session without a Restart; each can turn at once because it still has
    // its own free spin.
    for (const char* id : {"1", "3", "4", "6", "7"}) {
        SCOPED_TRACE(std::string("card ") + id);
        const int coins = Player().Coin();
        const Json reels = SpinAndStop(id);
        const std::vector<int> shown = Shown(reels);
        // A set drops duplicates, so its size is 3 only if no two windows match; a pair would give
        // 2.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);
        EXPECT_EQ(Json(shown), reels["targets"]);
        Advance(1.5f);
        // Checked after the time a fly-in would need, so a credit that arrives late would be
        // noticed too.
        EXPECT_EQ(Player().Coin(), coins);
    }
}

TEST_F(HomeSpinViewTest, ASecondPrizeShowsThreeEqualOtherSymbolsAndPaysWhatThePopupOffers) {
    struct Case {
        const char* id;
        bool watchedAd;
        int coins;
        float dollars;
    };
    // Card 1 pays 30 tokens, x4 for the ad; card 5 (a dollar card) $0.10, x4 for the ad.
    for (const Case& c : {Case{"1", false, 30, 0}, Case{"1", true, 120, 0}, Case{"5", true, 0, 0.4f}}) {
        SCOPED_TRACE(std::string("card ") + c.id);
        // Each case needs a fresh free spin and an empty popup record; card 1 is played twice, and
        // the check below expects exactly one opened popup.
        Restart();
        OpenHub();
        Player().SetCoin(1000);
        Player().SetDollar(20);
        // With the goal at 0 and the other prize at 1, the draw is left with the second prize; the
        // 1000 coins above keep the new-player rule from deciding instead.
        Card(c.id).hitTargetChance = 0;
        Card(c.id).hitOtherChance = 1;
        const int coins = Player().Coin();
        const float dollars = Player().Dollar();
        const Json reels = SpinAndStop(c.id);
        const std::vector<int> shown = Shown(reels);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 1u);
        // The set of size 1 proves three equal symbols, and this line that they are not the goal,
        // so both are needed to tell a second prize from a hit.
        EXPECT_NE(shown[0], Card(c.id).targetId);
        ASSERT_NE(OpenPopup(), nullptr);
        ASSERT_EQ(FakeWinView::opened.size(), 1u);
        EXPECT_TRUE(FakeWinView::opened[0].multipleAble);
        EXPECT_EQ(Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", c.id}})["ok"], false)
            << "no spin while the prize is open";
        AnswerPopup(c.watchedAd);
        Advance(1.5f);
        EXPECT_EQ(Player().Coin() - coins, c.coins);
        // A float near 20 moves in steps of about 0.000002, so 20.4 less 20 is not exactly 0.4 and
        // needs a tolerance.
        EXPECT_NEAR(Player().Dollar() - dollars, c.dollars, 1e-4);
    }
}

TEST_F(HomeSpinViewTest, ACardWithoutItsFreeSpinOffersTheAdSpinOnly) {
    OpenHub();
    Card("3").SetFreeSpin(0);
    Player().SetCoin(1000);
    Json opened = Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", "3"}});
    ASSERT_EQ(opened["ok"], true) << opened.dump();
    EXPECT_EQ(opened["spinButton"], false);
    EXPECT_EQ(opened["rolling"], false) << "the ad spin turns only after a watched ad";
    WatchAd();
    EXPECT_EQ(ReelsState()["rolling"], true);
    EXPECT_TRUE(StepUntil([&] { return ReelsState()["rolling"] == false; }, 15));
}

TEST_F(HomeSpinViewTest, AnAdThatLoadsAfterTheReelsOpenedMakesTheAdSpinUsable) {
    // Merged before Restart, which boots new ad units but does not reload the settings, so they
    // start without any fill.
    ASSERT_TRUE(Engine::Settings::MergeText(R"({ "sdk": { "ads": { "fill": "never" } } })"));
    Restart();
    OpenHub();
    Card("3").SetFreeSpin(0);
    // Pushing the context opens the reels without pressing anything; the driver's spin command
    // would press as well.
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraHomeSpinViewContext>(*hub, "3"));
    Step();
    EXPECT_EQ(ReelsState()["adsButton"], false) << "no ad is ready";
    FindHostComponent<Engine::AdMediation>()->SetFill(Engine::AdFill::Always, 1);
    // The reels stay open while the ad loads, so the button has to follow the change without being
    // opened again.
    Advance(5);
    EXPECT_EQ(ReelsState()["adsButton"], true) << "the ad that loaded since makes it usable";
    ASSERT_EQ(Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", "3"}})["ok"], true);
    WatchAd();
    EXPECT_EQ(ReelsState()["rolling"], true);
}

TEST_F(HomeSpinViewTest, TheReelsStopOneAfterAnotherTheThirdLast) {
    OpenHub();
    Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", "0"}});
    // -1 means not yet stopped. A reel that never stops keeps it and fails the comparisons at the
    // end.
    std::vector<int> stoppedAt(3, -1);
    for (int frame = 0; frame < 15 * 60; ++frame) {
        const Json state = ReelsState();
        // Read before the check for the end of the roll, so the third reel's stop is recorded in
        // the very state that ends the loop.
        for (size_t k = 0; k < 3; ++k)
            if (stoppedAt[k] < 0 && state["reels"][k]["turning"] == false) stoppedAt[k] = frame;
        if (state["rolling"] == false) break;
        Step();
    }
    EXPECT_GT(stoppedAt[0], 0);
    EXPECT_LT(stoppedAt[0], stoppedAt[1]);
    EXPECT_LT(stoppedAt[1], stoppedAt[2]);
}

TEST_F(HomeSpinViewTest, ASecondPrizeAnsweredAfterTheReelsWentIsStillCreditedOnce) {
    OpenHub();
    Player().SetCoin(1000);
    Card("1").hitTargetChance = 0;
    Card("1").hitOtherChance = 1;
    const int coins = Player().Coin();
    SpinAndStop("1");
    ASSERT_NE(OpenPopup(), nullptr);
    GlimraHomeSpinView* view = nullptr;
    for (auto& root : Engine::Scenes::Active()->Roots())
        if (!view) view = root->GetComponentInChildren<GlimraHomeSpinView>();
    ASSERT_NE(view, nullptr);
    // Only the view goes; the prize context stays on the stack for AnswerPopup. The Step lets the
    // destruction take effect before the answer arrives.
    Engine::SceneObject::Destroy(view->GetSceneObject());
    Step();
    AnswerPopup(true);
    Advance(2);
    EXPECT_EQ(Player().Coin() - coins, 4 * Card("1").otherToken);
    // The wallet shows what was paid, this sum what was asked of the host: 4 x 30 = 120, where a
    // second request would make it 240.
    EXPECT_EQ(hub->coinsFlown, 4 * Card("1").otherToken);
}

TEST_F(HomeSpinViewTest, ACardWhoseFreeSpinIsSpentOpensWithZeroAndAnIdleFreeButton) {
    OpenHub();
    Card("4").SetFreeSpin(0);
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraHomeSpinViewContext>(*hub, "4"));
    Step();
    const Json reels = ReelsState();
    ASSERT_EQ(reels["open"], true);
    EXPECT_EQ(reels["spinButton"], false);
    EXPECT_EQ(reels["freeSpin"], 0);
    // Found by object names from the view's template, so renaming any of them there breaks this
    // lookup.
    Engine::Transform* label =
        TorviGame::UIManager::Instance()->Canvas()->Find("HomeSpinView/root/input/spin/count");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetSceneObject()->GetComponent<Engine::Text>()->GetText(), "(0)");
}

}  // namespace
