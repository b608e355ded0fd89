// An install that came from a promotion network, played through the driver by a real torvi process:
// the dollar side of the arcade (the money notice, the top bar's dollar counter, the dollar offer at
// the end of a level) follows the install's attribution as well as the remote switch, and the stage a
// completed level reaches is reported to the attribution service when it is one of its level points.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/StageContent.h"
#include "support/TempDir.h"

namespace {

using Json = ProgramProcess::Json;

// A dollar prize of 0.40 and 30 coins; one short section without deadly pieces.
const std::string kEasyStage = "0.40\t30\t1\t[1,2]\t[0,1]\t[60,100]\t[2.5,4]";
const std::string kPromotion =
    R"({"network":"PromoNet","campaign":"spring-promotion-for-the-stack-knife-game"})";

class ArcadePromotionInstallTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    // Starts at stage `stage` (the first of its group of four: every start goes back to one) with the
    // attribution string `attribution` ("" for an organic install).
    void Start(int stage, const std::string& attribution) {
        std::filesystem::create_directories(dir.File("data/json"));
        const Json profile{{"id", 1},       {"userId", "u-1"}, {"version", 5}, {"coin", 100},
                           {"dollar", 0.0}, {"stage", stage},  {"ballId", "0"}};
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("data/json/Profile_1"), profile.dump()));
        const Json overlay{{"sdk", {{"attribution", {{"string", attribution}, {"delaySeconds", 0.1}}}}},
                           {"plugins", {{"levelPointList", "5,9"}}}};
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), overlay.dump()));
        torvi = std::make_unique<ProgramProcess>(std::vector<std::string>{
            "--headless", "--drive", "--seed", "7", "--data-dir", dir.File("data"), "--content-dir",
            ContentWithStages(dir, {kEasyStage}), "--config", dir.File("overlay.json")});
        for (int i = 0; i < 200 && Send({{"op", "home"}})["shown"] != true; ++i) Seconds(0.1);
        ASSERT_EQ(Send({{"op", "home"}})["shown"], true) << "the home view never came up";
        Seconds(0.5);
    }

    Json Send(const Json& command) { return torvi->Send(command); }
    void Seconds(double s) { Send({{"op", "step"}, {"frames", int(s * 60 + 0.5)}}); }
    std::string TopView() {
        Json views = Send({{"op", "views"}})["views"];
        return views.empty() ? "" : views[0]["view"].get<std::string>();
    }
    bool WaitForView(const std::string& view) {
        for (int i = 0; i < 100 && TopView() != view; ++i) Seconds(0.1);
        return TopView() == view;
    }
    bool Shown(const std::string& path) { return Send({{"op", "find"}, {"path", path}})["active"] == true; }

    void PlayToTheEnd() {
        if (Send({{"op", "home"}})["shown"] == true) Send({{"op", "home"}, {"do", "play"}});
        Seconds(0.6);
        ASSERT_EQ(Send({{"op", "hold"}, {"until", "complete"}, {"maxSeconds", 30}})["event"], "complete");
    }
};

TEST_F(ArcadePromotionInstallTest, APromotionInstallGetsTheDollarSideAndItsLevelPointIsReported) {
    Start(4, kPromotion);
    ASSERT_EQ(Send({{"op", "attribution"}})["fromPromotion"], true);
    ASSERT_TRUE(WaitForView("MoneyNoticeView")) << "promotion installs get the money notice";
    Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/MoneyNoticeView/back"}});
    EXPECT_TRUE(Shown("ViewManager/TopView/Dollars")) << "the dollar counter shows";

    PlayToTheEnd();
    ASSERT_TRUE(WaitForView("GetDollarsView")) << "the stage's dollar prize is offered";
    EXPECT_FLOAT_EQ(Send({{"op", "arcade"}})["reward"]["dollar"].get<float>(), 0.40f);
    Json events = Send({{"op", "attribution"}})["events"];
    ASSERT_EQ(events.size(), 1u) << events.dump();
    EXPECT_EQ(events[0]["type"], 0) << "stage 5 is the first level point";
    EXPECT_EQ(events[0]["values"]["level"], "5");
}

TEST_F(ArcadePromotionInstallTest, ADollarOfferClosedWithoutTheAdComesAgainAtTheEndOfTheNextLevel) {
    Start(0, kPromotion);
    ASSERT_TRUE(WaitForView("MoneyNoticeView"));
    Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/MoneyNoticeView/notice"}});
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        PlayToTheEnd();
        ASSERT_TRUE(WaitForView("GetDollarsView"));
        Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/GetDollarsView/bg/Btn_close"}});
        Seconds(0.1);
        if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
        ASSERT_TRUE(WaitForView("GetCoinsView"));
        Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/GetCoinsView/bg/Btn_claim"}});
        Seconds(0.1);
        if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
        ASSERT_EQ(Send({{"op", "until"}, {"condition", "rewardDone"}})["event"], "rewardDone");
        Json profile = Send({{"op", "profile"}})["profile"];
        EXPECT_EQ(profile["dollarFinishStage"], 0) << "nothing collected, nothing moved on";
        EXPECT_EQ(profile["dollar"], 0.0);
        Send({{"op", "press"}});  // the next level
        Send({{"op", "release"}});
        for (int i = 0; i < 100 && Send({{"op", "arcade"}})["levelState"] != "Ingame_Playing"; ++i)
            Seconds(0.1);
    }
}

TEST_F(ArcadePromotionInstallTest, AnOrganicInstallSeesNoDollarsAndStagesOffTheListAreNotReported) {
    Start(0, "");
    Seconds(1);
    EXPECT_NE(TopView(), "MoneyNoticeView");
    EXPECT_FALSE(Shown("ViewManager/TopView/Dollars"));

    PlayToTheEnd();
    ASSERT_TRUE(WaitForView("GetCoinsView")) << "only coins are offered";
    EXPECT_EQ(Send({{"op", "arcade"}})["reward"]["dollarOffered"], false);
    EXPECT_TRUE(Send({{"op", "attribution"}})["events"].empty()) << "stage 1 is no level point";
}

}  // namespace
