// The arcade's screens played through the driver by a real torvi process, as a player: the revive
// offer and its ad, the failed and completed views, the reward popups and what they pay, the
// counters, and the next level through the loading scene with the same UI root.
// Levels come from fixture stage rows (--content-dir): one platform without deadly pieces when a
// level is to be completed, many deadly pieces when the ball is to die.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

using Json = ProgramProcess::Json;

namespace {
namespace fs = std::filesystem;

constexpr int kStageRows = 1000;
constexpr const char* kRevive = "ViewManager/IngameView/ReviveView/Btn_revive";
constexpr const char* kDecline = "ViewManager/IngameView/ReviveView/Btn_decline";
constexpr const char* kCoinPopup = "ViewManager/UIRoot/GetCoinsView/bg/";
constexpr const char* kDollarPopup = "ViewManager/UIRoot/GetDollarsView/bg/";

// dollar prize, coins, then one short section: a level that is over after one platform.
const std::string kEasyStage = "0.40\t30\t1\t[1,2]\t[0,1]\t[60,100]\t[2.5,4]";
// Eight sections of mostly deadly pieces: the ball dies soon after it is held down.
const std::string kDeadlyStage = "0.00\t30\t8\t[6,9]\t[5,8]\t[60,100]\t[2.5,4]";

class ScreensIntegrationTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    std::string ContentWithStage(const std::string& row) {
        const std::string sources = dir.File("tables"), content = dir.File("content");
        fs::create_directories(sources);
        fs::create_directories(content + "/GameData/TableData");
        for (const auto& entry : fs::directory_iterator(std::string(TORVI_SOURCE_DIR) + "/assets/tables"))
            fs::copy_file(entry.path(), sources + "/" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
        std::ofstream stages(sources + "/15_stageData.tsv", std::ios::trunc);
        stages << "id\tdollarReward\tcoinReward\tsectionNumber\tpieceRange\tblackNumber\tspeedRange\tsingleTi"
                  "me\n";
        for (int id = 0; id < kStageRows; ++id) stages << id << "\t" << row << "\n";
        stages.close();
        const std::string command = std::string(TORVI_BUILD_DIR) + "/torvi-tables compile --config " +
                                    TORVI_SOURCE_DIR + "/config/settings.json --sources " + sources +
                                    " --out " + content + "/GameData/TableData/gamedata > " +
                                    dir.File("tables.log") + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "torvi-tables refused the fixture rows";
        return content;
    }

    void Start(const std::string& row, int seed = 7) {
        torvi = std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--headless", "--drive", "--seed", std::to_string(seed), "--data-dir",
                                     dir.File("data"), "--content-dir", ContentWithStage(row)});
        WaitForPlaying();
    }

    void WaitForPlaying() {
        for (int i = 0; i < 200; ++i) {
            Json state = Send({{"op", "arcade"}});
            if (state["ok"] == true && state["levelState"] == "Ingame_Playing" && Screens()["ok"] == true &&
                Screens()["views"]["playing"] == true)
                return;
            Seconds(0.1);
        }
        FAIL() << "the level never started playing";
    }

    Json Send(const Json& command) { return torvi->Send(command); }
    Json Screens() { return Send({{"op", "screens"}}); }
    Json Level() { return Send({{"op", "arcade"}}); }
    Json Profile() { return Send({{"op", "profile"}})["profile"]; }
    void Seconds(double s) { Send({{"op", "step"}, {"frames", int(s * 60 + 0.5)}}); }
    Json TextAt(const std::string& path) {
        return Send({{"op", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
    }
    Json Tap(const std::string& path) { return Send({{"op", "tap"}, {"path", path}}); }

    void HoldUntil(const char* event) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            Json hold = Send({{"op", "hold"}, {"until", event}, {"maxSeconds", 2}});
            if (hold["event"] == event) return;
        }
        FAIL() << "the ball never reached " << event;
    }

    // A press on the playfield (no UI element), then its release.
    void PressPlayfield() {
        Send({{"op", "press"}});
        Send({{"op", "release"}});
    }

    // From the end view to the next playing level, through "Loading"; the UI root stays the same.
    void NextLevelThroughLoading() {
        const Json before = Screens();
        PressPlayfield();
        PressPlayfield();  // a second press within the load delay starts nothing more
        Seconds(0.4);
        Json loading = Screens();
        EXPECT_EQ(loading["scene"], "Loading");
        EXPECT_EQ(loading["views"]["loading"], true);
        EXPECT_EQ(loading["views"]["playing"], false);
        EXPECT_EQ(loading["loadsStarted"], before["loadsStarted"].get<int>() + 1);
        WaitForPlaying();
        Json after = Screens();
        EXPECT_EQ(after["scene"], "Ingame");
        EXPECT_EQ(after["viewManager"], before["viewManager"]) << "the UI root must be kept across scenes";
        EXPECT_EQ(after["views"]["loading"], false);
        EXPECT_EQ(after["loadsStarted"], before["loadsStarted"].get<int>() + 1);
    }

    // Steps frames until the popup is up (at most two seconds).
    bool WaitForPopup(const char* name) {
        for (int i = 0; i < 20; ++i, Seconds(0.1))
            if (PopupShown(name)) return true;
        return false;
    }

    // Waits for the rewarded ad a tap asked for to come on screen, then ends it: "complete" lets it run
    // out, "skip" closes it early.
    void EndAd(const char* how) {
        for (int i = 0; i < 100 && Ads()["showing"].is_null(); ++i) Seconds(0.1);
        ASSERT_FALSE(Ads()["showing"].is_null()) << "no rewarded ad came on screen";
        ASSERT_EQ(Send({{"op", "ads"}, {"do", how}})["ok"], true);
        Seconds(0.1);
    }
    Json Ads() { return Send({{"op", "ads"}}); }
    int Requests(const std::string& key) {
        const Json requests = Ads()["requests"];
        return requests.contains(key) ? requests[key].get<int>() : 0;
    }

    bool PopupShown(const char* name) {
        const Json reply = Send({{"op", "views"}});
        for (const Json& view : reply["views"])
            if (view["view"] == name && view["shown"] == true) return true;
        return false;
    }
};

}  // namespace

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
    EXPECT_EQ(Requests("rewarded/Btn_revive"), 2);

    HoldUntil("death");
    Seconds(0.5);
    EXPECT_EQ(Level()["levelState"], "Ingame_GameOver");
    screens = Screens();
    EXPECT_EQ(screens["views"]["end"], true);
    EXPECT_EQ(screens["end"]["result"], "LEVEL FAILED !");
    EXPECT_EQ(screens["end"]["back"], false) << "no Back at stage 0";
    NextLevelThroughLoading();
    EXPECT_EQ(Level()["stage"], 0) << "a failed level is played again";
}

TEST_F(ScreensIntegrationTest, DecliningTheReviveReloadsTheGroupsFirstStage) {
    Start(kDeadlyStage);
    HoldUntil("death");
    Seconds(3.2);
    ASSERT_EQ(Tap(kDecline)["ok"], true);
    Tap(kDecline);  // a second press within the delay loads once
    Seconds(0.4);
    EXPECT_EQ(Screens()["scene"], "Loading");
    WaitForPlaying();
    Json screens = Screens();
    EXPECT_EQ(screens["loadsStarted"], 1);
    EXPECT_EQ(screens["isBack"], true);
}

TEST_F(ScreensIntegrationTest, CoinPopupPaysTheStageRewardOnceAndTwiceAfterTheAd) {
    Start(kEasyStage);
    const int coins0 = Profile()["coin"];
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    EXPECT_EQ(Level()["reward"]["dollarOffered"], false) << "no dollars without cash-out";
    EXPECT_EQ(TextAt(std::string(kCoinPopup) + "bg_black/Text"), "+30");
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_claim")["ok"], true);
    EXPECT_EQ(Requests("interstitial/GameMiddle"), 1) << "closing without the ad asks for one";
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
    EXPECT_EQ(Profile()["coin"], coins0 + 30) << "paid exactly once";

    NextLevelThroughLoading();
    EXPECT_EQ(Level()["stage"], 1);
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_watch")["ok"], true);
    EndAd("complete");
    EXPECT_FALSE(PopupShown("GetCoinsView"));
    Seconds(3);
    EXPECT_EQ(Profile()["coin"], coins0 + 30 + 60) << "the watched ad doubles the reward";
    EXPECT_EQ(Requests("interstitial/GameMiddle"), 1);
}

TEST_F(ScreensIntegrationTest, ACreditDecidedBeforeTheSceneGoesIsStillPaidOnce) {
    Start(kEasyStage);
    const int coins0 = Profile()["coin"];
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    ASSERT_EQ(Tap(std::string(kCoinPopup) + "Btn_claim")["ok"], true);
    Send({{"op", "arcade.restart"}});  // the level goes while the icons are still in flight
    Seconds(2);
    EXPECT_EQ(Profile()["coin"], coins0 + 30);
    Seconds(2);
    EXPECT_EQ(Profile()["coin"], coins0 + 30);
}

TEST_F(ScreensIntegrationTest, DollarsAreOfferedWithCashOutAndPaidOnlyAfterTheAd) {
    Start(kEasyStage);
    // Cash-out switched on by the remote settings.
    ASSERT_EQ(Send({{"op", "remote"}, {"values", {{"android_dollar_ui", 1}}}, {"fetch", true}})["ok"], true);
    for (int i = 0; i < 50 && Send({{"op", "remote"}})["remoteData"]["androidDollarUI"] != 1; ++i) Seconds(0.1);
    ASSERT_EQ(Send({{"op", "remote"}})["remoteData"]["androidDollarUI"], 1);
    Send({{"op", "arcade.restart"}});
    ASSERT_TRUE(WaitForPopup("MoneyNoticeView")) << "cash-out installs get the money notice";
    Tap("ViewManager/UIRoot/MoneyNoticeView/notice");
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
    EXPECT_TRUE(PopupShown("GetDollarsView"));
    EXPECT_FLOAT_EQ(Profile()["dollar"].get<float>(), dollars0);
    ASSERT_EQ(Tap(std::string(kDollarPopup) + "Btn_watch")["ok"], true);
    EndAd("complete");
    Seconds(1.2);
    EXPECT_NEAR(Profile()["dollar"].get<float>(), dollars0 + 0.4f, 1e-4);
    EXPECT_EQ(Profile()["dollarFinishStage"], 3);
    EXPECT_TRUE(WaitForPopup("GetCoinsView")) << "the coin offer follows the dollars";
}
