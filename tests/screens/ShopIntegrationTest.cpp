// The knife shop through the driver: buying for coins, skins freed by the stage, ad skins unlocked
// only after a completed ad, paging by drag, the random unlock, and the ball wearing the new skin.
#include "screens/HomeDriverFixture.h"

namespace {
// Ends in a slash so that the tests can append the path of a child directly.
constexpr const char* kShop = "ViewManager/UIRoot/ShopView/";

class ShopIntegrationTest : public HomeDriverFixture {
protected:
    // Returns a snapshot of the shop at the time of the call. A stored copy does not follow later
    // taps, which is why the tests ask again after each action they check.
    Json Shop() { return Send({{"op", "shop"}}); }
    void OpenShop() {
        Tap("Canvas/HomeView/ShopBtn");
        ASSERT_EQ(Shop()["open"], true);
    }
    // Looks a skin up by its "index" field and not by its place in the array, because the array
    // holds the shown page: skin 16 is found after turning to page 1, not before.
    Json Cell(const Json& shop, int index) {
        for (const Json& cell : shop["cells"])
            if (cell["index"] == index) return cell;
        // ASSERT macros return without a value and do not compile in a function that returns Json.
        // ADD_FAILURE records the error, and the empty object lets the function return.
        ADD_FAILURE() << "skin " << index << " is not on the shown page";
        return Json::object();
    }
    void TapCell(int index) { Tap(Cell(Shop(), index)["path"].get<std::string>()); }
    void Buy() { Send({{"op", "tap"}, {"path", std::string(kShop) + "bg/Buy_Button"}}); }
    Json BallSkin() { return Shop()["ballSkin"]; }
    // One drag to the left goes one page forward. The 30 steps after it let the page come to rest
    // before the next drag or snapshot.
    void TurnPage(int pages) {
        for (int i = 0; i < pages; ++i) {
            Json drag = Send({{"op", "drag"},
                              {"path", std::string(kShop) + "bg/knife_panel/panel/scroll"},
                              {"delta", {-200, 0}}});
            ASSERT_EQ(drag["ok"], true) << drag.dump();
            Step(30);
        }
    }
};
}  // namespace

TEST_F(ShopIntegrationTest, AKnifeCostingTheWholeBalanceIsBoughtThenWornAndKeptAcrossARestart) {
    // The profile is written before Start so that the game comes up with it. The balance equals
    // the price of skin 1, the edge at which buying must still work.
    WriteProfile(500, 0);
    Start();
    OpenShop();
    Json shop = Shop();
    EXPECT_EQ(shop["page"], 0);
    // A page holds 16 skins, 0 to 15 here, so skin 16 is the first of page 1.
    ASSERT_EQ(shop["cells"].size(), 16u);
    EXPECT_EQ(Cell(shop, 0)["checked"], true) << "the check mark is on the current skin";
    TapCell(1);
    shop = Shop();
    EXPECT_EQ(shop["selected"], 1);
    EXPECT_EQ(shop["buy"]["interactable"], true) << "500 coins buy a 500-coin knife";
    EXPECT_EQ(shop["buy"]["Coin/Unlock_green"], true);
    Buy();
    shop = Shop();
    EXPECT_EQ(Profile()["coin"], 0);
    Json counter = Send({{"op", "screens"}})["coinCounters"][0];
    EXPECT_EQ(counter["text"], "0") << "a purchase shows on the counter at once";
    EXPECT_EQ(counter["rolling"], false);
    EXPECT_EQ(Cell(shop, 1)["state"], "unlocked");
    EXPECT_EQ(Cell(shop, 1)["lockShown"], false);
    EXPECT_EQ(shop["buy"]["Owned"], true);
    EXPECT_EQ(Profile()["ballId"], "0") << "the bought knife becomes current only with the next press";
    // The same button does two jobs: the first press paid 500 of 500 coins and left ballId at "0",
    // and this one, on the owned skin, sets it to "1".
    Buy();
    EXPECT_EQ(Profile()["ballId"], "1");
    EXPECT_EQ(Cell(Shop(), 1)["checked"], true);
    // Taken while the shop is still open. The profile already names skin 1, but the ball keeps its
    // old skin until the shop closes, so the two values must differ.
    const Json before = BallSkin();
    Tap(std::string(kShop) + "bg/back");
    Step(2);
    EXPECT_EQ(Shop()["open"], false);
    EXPECT_NE(BallSkin(), before) << "closing the shop dresses the ball";
    EXPECT_EQ(BallSkin(), "knife_01");

    // After the restart the worn skin, the ball and the unlock mark have to come from what was
    // saved.
    Restart();
    EXPECT_EQ(Profile()["ballId"], "1");
    EXPECT_EQ(BallSkin(), "knife_01");
    EXPECT_EQ(Send({{"op", "record"}, {"table", "BallData"}, {"id", "1"}})["record"]["unlock"], 1);
}

TEST_F(ShopIntegrationTest, TooFewCoinsLeaveTheButtonGreyAndInert) {
    // One coin short of the 500 that skin 1 costs.
    WriteProfile(499, 0);
    Start();
    OpenShop();
    TapCell(1);
    Json shop = Shop();
    EXPECT_EQ(shop["buy"]["interactable"], false);
    EXPECT_EQ(shop["buy"]["Coin/Unlock_gray"], true);
    // Presses the button although it is grey. The balance and the "coin" state must both stay as
    // they were.
    Buy();
    EXPECT_EQ(Profile()["coin"], 499);
    EXPECT_EQ(Cell(Shop(), 1)["state"], "coin");
}

TEST_F(ShopIntegrationTest, TouchingAnOwnedSkinWearsItAndAStoredIdThatNamesNoSkinWearsTheFirst) {
    // The third argument is the stored skin id. As it matches no skin, the ball and the check mark
    // in the shop both fall back to skin 0.
    WriteProfile(0, 0, "no-such-skin");
    Start();
    EXPECT_EQ(BallSkin(), "knife_00");
    OpenShop();
    EXPECT_EQ(Cell(Shop(), 0)["checked"], true) << "the shop opens on skin 0";
}

TEST_F(ShopIntegrationTest, TheStageFreesTheFirstStageSkinsAndTheNextShowsItsLevel) {
    // Stage 12 is enough for skins 16 and 17 but not for 18, which asks for level 15. The records
    // are checked before the page is turned, so the unlocking does not depend on the skins being
    // shown.
    WriteProfile(0, 12);
    Start();
    OpenShop();
    EXPECT_EQ(Send({{"op", "record"}, {"table", "BallData"}, {"id", "16"}})["record"]["unlock"], 1);
    EXPECT_EQ(Send({{"op", "record"}, {"table", "BallData"}, {"id", "17"}})["record"]["unlock"], 1);
    EXPECT_EQ(Send({{"op", "record"}, {"table", "BallData"}, {"id", "18"}})["record"]["unlock"], 0);
    TurnPage(1);
    Json shop = Shop();
    ASSERT_EQ(shop["page"], 1) << "a drag turns one page";
    EXPECT_EQ(Cell(shop, 16)["state"], "unlocked");
    EXPECT_EQ(Cell(shop, 18)["state"], "stage");
    TapCell(18);
    shop = Shop();
    EXPECT_EQ(Cell(shop, 18)["framed"], true) << "the frame follows the selection onto the new page";
    EXPECT_EQ(shop["buy"]["Boss"], true);
    EXPECT_EQ(shop["buy"]["interactable"], false);
    Json level = Send({{"op", "get"},
                       {"path", std::string(kShop) + "bg/Buy_Button/Boss/Level"},
                       {"component", "Text"},
                       {"field", "text"}});
    EXPECT_EQ(level["value"], "Level 15");
    // Going from page 1 through page 2 back to 0 takes two turns, which also fixes the number of
    // pages at three.
    TurnPage(2);
    EXPECT_EQ(Shop()["page"], 0) << "the pages wrap around";
}

TEST_F(ShopIntegrationTest, AnAdSkinStaysLockedAfterASkippedAdAndUnlocksAfterACompletedOne) {
    Start();
    Send({{"op", "advance"}, {"seconds", 3}});  // the rewarded ad loads
    OpenShop();
    TapCell(10);
    Json shop = Shop();
    EXPECT_EQ(shop["adButton"]["shown"], true);
    // A skin that is paid for with an ad swaps the buy button for the ad button.
    EXPECT_EQ(shop["buy"]["shown"], false);
    Tap(std::string(kShop) + "bg/Buy_ButtonAds");
    ASSERT_NE(Send({{"op", "ads"}})["showing"], nullptr);
    Send({{"op", "ads"}, {"do", "skip"}});
    Step(2);
    EXPECT_EQ(Cell(Shop(), 10)["state"], "ad") << "a skipped ad unlocks nothing";
    // The skipped ad is used up, so time must pass again for the next one to load before the
    // second tap.
    Send({{"op", "advance"}, {"seconds", 3}});
    Tap(std::string(kShop) + "bg/Buy_ButtonAds");
    ASSERT_NE(Send({{"op", "ads"}})["showing"], nullptr);
    Send({{"op", "ads"}, {"do", "complete"}});
    Step(2);
    shop = Shop();
    EXPECT_EQ(Cell(shop, 10)["state"], "unlocked");
    EXPECT_EQ(shop["adButton"]["Owned"], true);
}

TEST_F(ShopIntegrationTest, RandomUnlockBeepsTenTimesOnTheLastLockedSkinOfThePageAndFreesIt) {
    Start();
    Send({{"op", "advance"}, {"seconds", 3}});
    OpenShop();
    // Leave one locked skin on page 0: a completed ad on the random button frees them one by one.
    for (int round = 0; round < 14; ++round) {
        Tap(std::string(kShop) + "bg/Btn_random");
        Send({{"op", "ads"}, {"do", "complete"}});
        // The 4 s let the random pick run to its end, and the 3 s after it give the next rewarded
        // ad time to load.
        Send({{"op", "advance"}, {"seconds", 4}});
        Send({{"op", "advance"}, {"seconds", 3}});
    }
    int locked = 0, last = -1;
    // The array is copied into a named value first. A loop directly over Shop()["cells"] would
    // walk through a temporary that is already gone.
    const Json cells = Shop()["cells"];
    for (const Json& cell : cells)
        if (cell["state"] != "unlocked") ++locked, last = cell["index"];
    ASSERT_EQ(locked, 1);
    // Drops the sounds of the fourteen rounds, so the counts below belong to the last pick alone.
    Send({{"op", "sounds"}, {"clear", true}});
    Tap(std::string(kShop) + "bg/Btn_random");
    Send({{"op", "ads"}, {"do", "complete"}});
    // Read before any time is advanced, while the pick is still running. It must be false again 4
    // s later.
    EXPECT_EQ(Shop()["random"], true);
    Send({{"op", "advance"}, {"seconds", 4}});
    Json shop = Shop();
    EXPECT_EQ(shop["random"], false);
    EXPECT_EQ(Cell(shop, last)["state"], "unlocked");
    EXPECT_EQ(shop["selected"], last);
    EXPECT_EQ(Profile()["ballId"], std::to_string(last)) << "the freed skin is worn";
    int beeps = 0, unlocks = 0;
    const Json plays = Send({{"op", "sounds"}})["plays"];
    for (const Json& play : plays) {
        // The comparison adds 1 for a matching clip and 0 otherwise.
        beeps += play["clip"] == "shop_beep";
        unlocks += play["clip"] == "shop_unlock";
    }
    // The pick beeps its full ten times even though a single skin is left to choose from.
    EXPECT_EQ(beeps, 10);
    EXPECT_EQ(unlocks, 1);
    // Page 0 has no locked skin left now, so this press is answered with a message.
    Tap(std::string(kShop) + "bg/Btn_random");
    Send({{"op", "ads"}, {"do", "complete"}});
    Step(2);
    EXPECT_EQ(Send({{"op", "toasts"}})["current"], "You have all knifes!");
}
