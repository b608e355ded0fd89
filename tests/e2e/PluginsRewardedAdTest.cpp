// A rewarded-ad button as the player meets it, through the driver: the knife shop's ad unlock pays
// only for an ad watched to its end and long enough, and every ad the service paid for counts in the
// profile's ads count (the payout budget of the prize hub).
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kShop = "ViewManager/UIRoot/ShopView/bg/";
constexpr const char* kAdKnifeCell = "knife_panel/panel/scroll/content/page0/cell10";

// Plays one shop visit per case: open the shop, pick the knife cell, press its ad button, end the
// ad, then read the record and the profile. The unlock and the ads count are checked apart because
// they can differ for the same ad.
class PluginsRewardedAdTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> Args(const std::string& name, const std::string& overlay) {
        const std::string file = dir.File(name + ".json");
        EXPECT_TRUE(Engine::Files::WriteAtomically(file, overlay));
        // The data folder carries the run's name, so each case starts from a new profile. With a
        // shared folder, the second case would begin with the first one's unlock and an ads count
        // of 1.
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.File(name), "--config", file};
    }
};

TEST_F(PluginsRewardedAdTest, TheShopPaysOnlyForALongEnoughAdAndEveryPaidAdCounts) {
    struct Case {
        const char* what;
        double rewardedSeconds;
        const char* end;  // how the ad ends
        int unlock, adsCount;
    };
    // The middle case separates the two rules: a 10-second ad run to its end raises the ads count
    // to 1, yet is under 14 seconds, so the knife stays locked.
    const Case cases[] = {
        {"watched to its end", 15, "complete", 1, 1},
        {"paid by the service before 14 s", 10, "complete", 0, 1},
        {"closed before its end", 15, "skip", 0, 0},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramProcess torvi(
            Args("run" + std::to_string(run++), R"({"sdk":{"ads":{"skipSeconds":1.0,"rewardedSeconds":)" +
                                                    std::to_string(c.rewardedSeconds) + "}}}"));
        torvi.Send({{"op", "advance"}, {"seconds", 3.0}});
        // Later taps need the shop open, so a tap that lands elsewhere stops the test here.
        ASSERT_EQ(torvi.Send({{"op", "tap"}, {"path", "Canvas/HomeView/ShopBtn"}})["receiver"],
                  "Canvas/HomeView/ShopBtn");
        torvi.Send({{"op", "advance"}, {"seconds", 1.0}});
        torvi.Send({{"op", "tap"}, {"path", std::string(kShop) + kAdKnifeCell}});
        torvi.Send({{"op", "step"}, {"frames", 2}});
        auto tap = torvi.Send({{"op", "tap"}, {"path", std::string(kShop) + "Buy_ButtonAds"}});
        ASSERT_EQ(tap["receiver"], std::string(kShop) + "Buy_ButtonAds") << tap.dump();
        auto ads = torvi.Send({{"op", "ads"}});
        ASSERT_NE(ads["showing"], nullptr) << ads.dump();
        EXPECT_EQ(ads["requests"]["rewarded/Buy_ButtonAds"], 1);
        // Two seconds take the ad past the 1.0 set as "skipSeconds" before it is closed. The
        // std::string makes this compare text, not pointers.
        if (std::string(c.end) == "skip") torvi.Send({{"op", "advance"}, {"seconds", 2.0}});
        EXPECT_EQ(torvi.Send({{"op", "ads"}, {"do", c.end}})["ok"], true);
        torvi.Send({{"op", "step"}, {"frames", 3}});
        EXPECT_EQ(torvi.Send({{"op", "ads"}})["showing"], nullptr);
        // Index 10 is the record behind "cell10", the cell tapped above.
        EXPECT_EQ(torvi.Send({{"op", "record"}, {"table", "BallData"}, {"index", 10}})["record"]["unlock"],
                  c.unlock);
        EXPECT_EQ(torvi.Send({{"op", "profile"}})["profile"]["adsCount"], c.adsCount);
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
}

}  // namespace
