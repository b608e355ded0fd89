// The arcade's screens played through the driver by a real torvi process, as a player: the revive
// offer and its ad, the failed and completed views, the reward popups and what they pay, the
// counters, and the next level through the loading scene with the same UI root.
// Levels come from fixture stage rows (--content-dir): one platform without deadly pieces when a
// level is to be completed, many deadly pieces when the ball is to die.
#include "screens/ScreensFixture.h"

using namespace screens_test;
using ScreensIntegrationTest = ScreensFixture;

// Follows one level through two deaths: the first offers a revive, which a skipped ad leaves
// pending and a completed ad grants; the second goes straight to the failed view, because the
// level has already been revived.
TEST_F(ScreensIntegrationTest, ReviveOnlyThroughACompletedAdThenTheFailedView) {
    Start(kDeadlyStage);
    HoldUntil("death");
    Seconds(0.2);
    Json screens = Screens();
    ASSERT_EQ(screens["views"]["revive"], true);
    EXPECT_EQ(screens["views"]["playing"], false);
    EXPECT_EQ(screens["revive"]["declineScale"], 0.0) << "the decline button waits for the countdown";

    Seconds(0.6);
    ASSERT_EQ(Tap(kRevive)["ok"], true);
    EndAd("skip");
    Seconds(0.2);
    EXPECT_EQ(Level()["levelState"], "Ingame_Revive") << "a skipped ad must not revive";

    Seconds(2.5);
    EXPECT_EQ(Screens()["revive"]["declineScale"], 1.0) << "the decline button shows after two seconds";

    ASSERT_EQ(Tap(kRevive)["ok"], true);
    EndAd("complete");
    Seconds(0.2);
    Json level = Level();
    EXPECT_EQ(level["levelState"], "Ingame_Playing");
    EXPECT_EQ(level["revived"], true);
    screens = Screens();
    EXPECT_EQ(screens["views"]["revive"], false);
    EXPECT_EQ(screens["views"]["playing"], true);
    // Both taps count, the one whose ad was skipped and the one whose ad ran out.
    EXPECT_EQ(Requests("rewarded/Btn_revive"), 2);

    HoldUntil("death");
    Seconds(0.5);
    EXPECT_EQ(Level()["levelState"], "Ingame_GameOver");
    screens = Screens();
    EXPECT_EQ(screens["views"]["end"], true);
    EXPECT_EQ(screens["end"]["result"], "LEVEL FAILED !");
    ExpectLabelsFit("ViewManager/IngameView/EndGameView");
    EXPECT_EQ(screens["end"]["back"], false) << "no Back at stage 0";
    NextLevelThroughLoading();
    EXPECT_EQ(Level()["stage"], 0) << "a failed level is played again";
}

// Checks the decline button's timing, then that declining starts exactly one load and leaves the
// new level idle under the home view until play is pressed.
TEST_F(ScreensIntegrationTest, DecliningTheReviveReloadsTheGroupsFirstStage) {
    Start(kDeadlyStage);
    HoldUntil("death");
    Seconds(1.9);  // the offer opens 0.1 s after the death
    EXPECT_EQ(Screens()["revive"]["declineScale"], 0.0) << "the decline button waits two seconds";
    // This makes 2.8 s since the death and 2.7 s since the offer opened, past the two-second wait
    // plus the half second of growth.
    Seconds(0.9);
    EXPECT_EQ(Screens()["revive"]["declineScale"], 1.0) << "then grows in over half a second";
    Seconds(0.4);
    ASSERT_EQ(Tap(kDecline)["ok"], true);
    Tap(kDecline);  // a second press within the delay loads once
    Seconds(0.4);
    EXPECT_EQ(Screens()["scene"], "Loading");
    // Polls the level state by hand because WaitForPlaying would press the home view's play
    // button, and the home view has to be examined first.
    for (int i = 0; i < 100 && Level()["levelState"] != "Ingame_Playing"; ++i) Seconds(0.1);
    Seconds(0.7);
    Json home = Send({{"op", "home"}});
    EXPECT_EQ(home["shown"], true);
    EXPECT_EQ(home["isHome"], true) << "the reloaded level idles under the home view";
    EXPECT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 1}})["event"], "timeout");
    // WaitForPlaying stores atLevelStart before it presses play, so isBack can be compared below
    // on both sides of that press.
    WaitForPlaying();
    Json screens = Screens();
    EXPECT_EQ(screens["loadsStarted"], 1);
    EXPECT_EQ(atLevelStart["isBack"], true);
    EXPECT_EQ(screens["isBack"], false) << "cleared when the player starts from the home view";
    EXPECT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 3}})["event"], "break");
}

// Plays two levels in one process: the first reward is claimed without the ad, the second through
// it. Both amounts are measured from coins0, the balance before either.
TEST_F(ScreensIntegrationTest, CoinPopupPaysTheStageRewardOnceAndTwiceAfterTheAd) {
    Start(kEasyStage);
    const int coins0 = Profile()["coin"];
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    EXPECT_EQ(Level()["reward"]["dollarOffered"], false) << "no dollars without cash-out";
    // The 30 is the second field of kEasyStage, the stage row's coins.
    EXPECT_EQ(TextAt(std::string(kCoinPopup) + "bg_black/Text"), "+30");
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_claim")["ok"], true);
    EXPECT_EQ(Requests("interstitial/GameMiddle"), 1) << "closing without the ad asks for one";
    // Looks while the icons are still flying: the credit is waiting and the profile is unchanged.
    // A second later the profile has the coins, though the counter is still rolling up to them.
    Seconds(0.1);
    Json flying = Screens();
    EXPECT_EQ(flying["flying"]["icons"], 25);
    EXPECT_EQ(flying["creditsWaiting"], 1);
    EXPECT_EQ(Profile()["coin"], coins0) << "the credit lands with the icons";
    Seconds(1.0);
    EXPECT_EQ(Profile()["coin"], coins0 + 30);
    Json rolling = Screens();
    EXPECT_EQ(rolling["coinCounters"][0]["rolling"], true);
    Seconds(1.2);
    Json rolled = Screens();
    EXPECT_EQ(rolled["coinCounters"][0]["rolling"], false);
    EXPECT_EQ(rolled["coinCounters"][0]["text"], std::to_string(coins0 + 30));
    EXPECT_EQ(rolled["views"]["end"], true);
    EXPECT_EQ(rolled["end"]["result"], "LEVEL COMPLETED !");
    ExpectLabelsFit("ViewManager/IngameView/EndGameView");
    EXPECT_EQ(Profile()["coin"], coins0 + 30) << "paid exactly once";

    NextLevelThroughLoading();
    EXPECT_EQ(Level()["stage"], 1);
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_watch")["ok"], true);
    EndAd("complete");
    EXPECT_FALSE(PopupShown("GetCoinsView"));
    Seconds(3);
    // 30 from the first level's plain claim, then 2 x 30 = 60 from the second level's watched ad.
    EXPECT_EQ(Profile()["coin"], coins0 + 30 + 60) << "the watched ad doubles the reward";
    // Still the one request from the first level: closing the popup through its rewarded ad asks
    // for no interstitial.
    EXPECT_EQ(Requests("interstitial/GameMiddle"), 1);
}

// Restarts the level between the claim and the landing of the icons, the moment when a credit
// could be lost with the scene or paid by both the old and the new one.
TEST_F(ScreensIntegrationTest, ACreditDecidedBeforeTheSceneGoesIsStillPaidOnce) {
    Start(kEasyStage);
    const int coins0 = Profile()["coin"];
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_claim")["ok"], true);
    Send({{"op", "arcade.restart"}});  // the level goes while the icons are still in flight
    Seconds(2);
    EXPECT_EQ(Profile()["coin"], coins0 + 30);
    // The first check shows that the credit arrived; this further wait would expose a second
    // payment that comes late.
    Seconds(2);
    EXPECT_EQ(Profile()["coin"], coins0 + 30);
}

TEST_F(ScreensIntegrationTest, DollarsAreOfferedWithCashOutAndPaidOnlyAfterTheAd) {
    Start(kEasyStage);
    // Cash-out switched on by the remote settings.
    ASSERT_EQ(Send({{"op", "remote"}, {"values", {{"android_dollar_ui", 1}}}, {"fetch", true}})["ok"], true);
    // The fetched value does not have to be there at once, so it is polled for up to five seconds
    // before the restart that relies on it.
    for (int i = 0; i < 50 && Send({{"op", "remote"}})["remoteData"]["androidDollarUI"] != 1; ++i)
        Seconds(0.1);
    ASSERT_EQ(Send({{"op", "remote"}})["remoteData"]["androidDollarUI"], 1);
    Send({{"op", "arcade.restart"}});
    ASSERT_TRUE(WaitForPopup("MoneyNoticeView")) << "cash-out installs get the money notice";
    const std::string notice = "ViewManager/UIRoot/MoneyNoticeView/";
    EXPECT_EQ(TextAt(notice + "coin1/Text"), "X20000  1$ AMAZON CARD");
    EXPECT_EQ(TextAt(notice + "coin3/Text"), "X60000  3$ AMAZON CARD");
    EXPECT_EQ(TextAt(notice + "money1/Text"), "X100  REACH  CASH OUT LIMITATION");
    ExpectLabelsFit("ViewManager/UIRoot/MoneyNoticeView");
    Tap("ViewManager/UIRoot/MoneyNoticeView/notice");
    // A second restart under the same settings that opened the notice before, so its absence now
    // comes from its having been shown already.
    Send({{"op", "arcade.restart"}});
    Seconds(0.2);
    EXPECT_FALSE(PopupShown("MoneyNoticeView")) << "the notice never opens again";
    WaitForPlaying();

    const float dollars0 = Profile()["dollar"];
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetDollarsView"));
    EXPECT_EQ(TextAt(std::string(kDollarPopup) + "Btn_claim/Text"), "NO, THANKS");
    ASSERT_EQ(Tap(std::string(kDollarPopup) + "Btn_watch")["ok"], true);
    EndAd("skip");
    // A skipped ad pays nothing and leaves the popup open, which is what allows the second tap on
    // the same button.
    EXPECT_TRUE(PopupShown("GetDollarsView"));
    EXPECT_FLOAT_EQ(Profile()["dollar"].get<float>(), dollars0);
    ASSERT_EQ(Tap(std::string(kDollarPopup) + "Btn_watch")["ok"], true);
    EndAd("complete");
    Seconds(1.2);
    // The 0.4 is the first field of kEasyStage, its dollar prize. The comparison has a tolerance
    // because the balance is a float.
    EXPECT_NEAR(Profile()["dollar"].get<float>(), dollars0 + 0.4f, 1e-4);
    EXPECT_EQ(Profile()["dollarFinishStage"], 3);
    EXPECT_TRUE(WaitForPopup("GetCoinsView")) << "the coin offer follows the dollars";
}

// Covers a revive that overtakes the delayed opening of the revive view, which must then not open
// over a level that is being played again.
TEST_F(ScreensIntegrationTest, AReviveWithinTheViewsDelayLeavesPlayUncovered) {
    Start(kDeadlyStage);
    HoldUntil("death");
    // No frame is stepped between the death and this command, so the 0.1 s delay before the offer
    // is still running. The 0.3 s afterwards outlasts it, and a view that still opened would be
    // seen.
    ASSERT_EQ(Send({{"op", "arcade.revive"}})["levelState"],
              "Ingame_Playing");  // before the revive view opens
    Seconds(0.3);
    Json screens = Screens();
    EXPECT_EQ(screens["views"]["revive"], false);
    EXPECT_EQ(screens["views"]["playing"], true);
    EXPECT_EQ(Send({{"op", "hold"}, {"until", "break"}, {"maxSeconds", 1}})["ok"], true)
        << "the playfield takes presses again";
}

// At the end of a group of four the end view offers "Back"; an ads count past the payout table makes
// the top bar use its last row and say so.
TEST_F(ScreensIntegrationTest, StageEightShowsBackAndAnAdsCountPastTheTableIsLogged) {
    // This first run only creates the profile file. It must have ended before the file is edited,
    // so that the process cannot write its own state over the changes.
    Start(kDeadlyStage);
    Send({{"op", "quit"}});
    torvi->Wait();
    for (const auto& entry : fs::directory_iterator(dir.File("data/json")))
        if (entry.path().filename().string().rfind("Profile", 0) == 0) {
            std::ifstream in(entry.path());
            Json rows = Json::parse(in);
            in.close();
            // The profile may be the first row of a "data" array or the whole document. The
            // reference points into rows, so the edits below are part of what is dumped back.
            Json& profile = rows.contains("data") ? rows["data"][0] : rows;
            profile["stage"] = 8;
            profile["adsCount"] = 620;
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the next process reads it.
            std::ofstream(entry.path(), std::ios::trunc) << rows.dump();
        }
    // Starts again on the same data directory and so loads the edited profile. Stages count from 0
    // while the top bar counts from 1, hence "9" for stage 8.
    Start(kDeadlyStage);
    EXPECT_EQ(Screens()["topBar"]["first"], "9");
    bool logged = false;
    const Json errors = Send({{"op", "log"}, {"level", "error"}});
    for (const Json& entry : errors["entries"])
        logged = logged || entry["message"].get<std::string>().find("620") != std::string::npos;
    EXPECT_TRUE(logged) << "the out-of-range ads count is logged";

    // Two deaths are needed to reach the end view: the first only opens the revive offer, and
    // after the revive the second ends the level.
    HoldUntil("death");
    Seconds(0.5);
    Send({{"op", "arcade.revive"}});
    HoldUntil("death");
    Seconds(0.5);
    Json screens = Screens();
    ASSERT_EQ(screens["views"]["end"], true);
    EXPECT_EQ(screens["end"]["back"], true);
    ASSERT_EQ(Tap("ViewManager/IngameView/EndGameView/Back")["ok"], true);
    WaitForPlaying();
    // Read from atLevelStart because pressing play on the home view clears isBack, and
    // WaitForPlaying has already done that.
    EXPECT_EQ(atLevelStart["isBack"], true);
}
