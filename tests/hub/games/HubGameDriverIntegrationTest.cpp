// The wheel and the reels in the real program, through the driver as a player plays them: the hub
// opened from its bundle, spins pressed on the spin page, each prize popup answered with its button,
// the wallet read from the profile; then a new player's first token card on the reels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {

using Json = ProgramProcess::Json;

class HubGameDriverIntegrationTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;

    Json Send(const Json& request) { return torvi->Send(request); }
    void Frames(int n) { Send({{"op", "step"}, {"frames", n}}); }
    int Coin() { return Send({{"op", "profile"}})["profile"]["coin"]; }

    void OpenHub() {
        torvi = std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--headless", "--drive", "--seed", "11", "--data-dir", dir.Path()});
        Frames(120);
        ASSERT_EQ(Send({{"op", "bundle"}, {"do", "load"}})["ok"], true);
        Frames(30);
        ASSERT_EQ(Send({{"op", "hub"}, {"do", "open"}})["ok"], true);
        for (int i = 0; i < 100 && Send({{"op", "hub"}})["initialised"] != true; ++i) Frames(6);
        ASSERT_EQ(Send({{"op", "hub"}})["initialised"], true) << "the hub never opened";
    }
    // Closes the prize popup as a player does (its claim button), then any interstitial that follows.
    void ClosePrize() {
        for (int i = 0; i < 30; ++i) {
            const Json popups = Send({{"op", "hub.popups"}});
            if (!popups["win"].is_null()) {
                const char* button = popups["win"]["ok"] == true ? "ok" : "got_it";
                Send({{"op", "tap"}, {"path", std::string("GameScene/UIRoot/WinView/frame/") + button}});
                break;
            }
            Frames(6);
        }
        Frames(10);
        if (!Send({{"op", "ads"}})["showing"].is_null()) Send({{"op", "ads"}, {"do", "skip"}});
        Frames(120);  // the fly-in credits the wallet at its end
    }
};

TEST_F(HubGameDriverIntegrationTest, EachSpinStopsOnTheChosenCellAndPaysItsTokens) {
    OpenHub();
    ASSERT_EQ(Send({{"op", "tap"}, {"path", "GameScene/Hub/bottom/nav_spin"}})["ok"], true);
    const Json start = Send({{"op", "hub.wheel"}});
    ASSERT_EQ(start["ok"], true) << start.dump();
    EXPECT_EQ(start["free"], 3);
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const int coins = Coin();
        const Json pressed = Send({{"op", "hub.wheel"}, {"do", "spin"}});
        ASSERT_EQ(pressed["ok"], true) << pressed.dump();
        EXPECT_EQ(pressed["free"], 2 - spin);
        EXPECT_EQ(Send({{"op", "hub"}})["rolling"], true) << "the hub knows the wheel turns";
        Json stopped;
        for (int i = 0; i < 120; ++i) {
            stopped = Send({{"op", "hub.wheel"}});
            if (stopped["rolling"] == false) break;
            Frames(5);
        }
        ASSERT_EQ(stopped["rolling"], false);
        if (stopped["wheel"] != pressed["wheel"]) {  // a switch to gold shows the other wheel at once
            EXPECT_EQ(stopped["wheel"], "gold");
            continue;
        }
        const int chosen = stopped["chosen"];
        EXPECT_EQ(stopped["cell"], chosen);
        const Json cell =
            Send({{"op", "record"}, {"table", "GlimSpinGameData"}, {"index", chosen}})["record"];
        ClosePrize();
        const int tokens = cell["type"] == 0 ? int(cell["count"].get<float>()) : 0;
        EXPECT_EQ(Coin() - coins, tokens) << cell.dump();
    }
}

TEST_F(HubGameDriverIntegrationTest, ANewPlayersFirstTokenCardShowsThreeGoalSymbols) {
    OpenHub();
    const int coins = Coin();
    ASSERT_LT(coins, 500);
    const Json pressed = Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", "0"}});
    ASSERT_EQ(pressed["ok"], true) << pressed.dump();
    Json reels;
    for (int i = 0; i < 120; ++i) {
        reels = Send({{"op", "hub.reels"}});
        if (reels["rolling"] == false) break;
        Frames(5);
    }
    std::set<int> shown;
    for (const Json& reel : reels["reels"]) shown.insert(reel["symbol"].get<int>());
    EXPECT_EQ(shown, std::set<int>{reels["goal"].get<int>()});
    Frames(120);
    const Json card = Send({{"op", "record"}, {"table", "GlimHomeSpinData"}, {"id", "0"}})["record"];
    EXPECT_EQ(Coin() - coins, card["token"].get<int>());
    EXPECT_EQ(card["freeSpin"], 0);
}

}  // namespace
