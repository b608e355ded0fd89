// The phone-service stand-ins through the driver, as a whole program: ads load at boot, remote values
// survive a failed fetch of the next run, attribution switches cash-out on.
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {
// Each test launches the program twice over one data folder and judges it by its driver replies.
// The first run takes in values and quits, and the second must show them without being given them
// again.
class PluginDriverTest : public ::testing::Test {
protected:
    TempDir dir;
    // A run with the settings overlay `overlay` (JSON text).
    std::vector<std::string> Args(const std::string& name, const std::string& overlay) {
        // The settings file is named after the run, but the data folder is the same for every
        // name. That sharing lets a second run read what the first one saved.
        const std::string file = dir.File(name + ".json");
        EXPECT_TRUE(Engine::Files::WriteAtomically(file, overlay));
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.File("data"), "--config", file};
    }
};
}  // namespace

TEST_F(PluginDriverTest, RemoteValuesOfOneRunHoldWhenTheNextRunsFetchFails) {
    {
        // Zero is a real value here: code that took 0 for "unset" would fail the check on
        // "middle". The inner block ends this process before the next one opens the same folder.
        ProgramProcess torvi(Args("first", R"({"sdk":{"remote":{"values":{"android_middle":0,"end":30}}}})"));
        torvi.Send({{"op", "advance"}, {"seconds", 3.0}});
        auto ads = torvi.Send({{"op", "ads"}});
        EXPECT_EQ(ads["units"]["rewarded-1"]["ready"], true) << ads.dump();
        EXPECT_EQ(ads["units"]["interstitial-2"]["ready"], true);
        EXPECT_EQ(ads["showing"], nullptr);
        auto remote = torvi.Send({{"op", "remote"}});
        EXPECT_EQ(remote["remoteData"]["middle"], 0) << remote.dump();
        EXPECT_EQ(remote["remoteData"]["end"], 30);
        EXPECT_EQ(torvi.Send({{"op", "ads"}, {"do", "complete"}})["ok"], false) << "no ad on screen";
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
    // This overlay gives no values, just a failing fetch, so 0 and 30 have to come from the data
    // folder.
    ProgramProcess torvi(Args("second", R"({"sdk":{"remote":{"outcome":"failure"}}})"));
    torvi.Send({{"op", "advance"}, {"seconds", 3.0}});
    auto remote = torvi.Send({{"op", "remote"}});
    EXPECT_EQ(remote["lastSucceeded"], false);
    EXPECT_EQ(remote["remoteData"]["middle"], 0);
    EXPECT_EQ(remote["remoteData"]["end"], 30);
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(PluginDriverTest, APromotionAttributionSwitchesCashOutOnAndIsKept) {
    const std::string promotion =
        R"({"network":"PromoNet","campaign":"winter","adgroup":"a1","creative":"c7"})";
    {
        ProgramProcess torvi(Args("run", "{}"));
        torvi.Send({{"op", "advance"}, {"seconds", 2.0}});
        EXPECT_EQ(torvi.Send({{"op", "attribution"}})["haveCashOut"], false);
        // With "string" the request delivers an attribution; without it, as in the line before, it
        // reads the state. The JSON travels as one text value, not as a nested object.
        torvi.Send({{"op", "attribution"}, {"string", promotion}});
        torvi.Send({{"op", "step"}, {"frames", 2}});
        auto attribution = torvi.Send({{"op", "attribution"}});
        EXPECT_EQ(attribution["network"], "PromoNet");
        EXPECT_EQ(attribution["haveCashOut"], true);
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
    ProgramProcess torvi(Args("run", "{}"));
    torvi.Send({{"op", "step"}, {"frames", 3}});
    // No attribution is delivered in this run, so the network name has to come from the saved
    // data.
    EXPECT_EQ(torvi.Send({{"op", "attribution"}})["network"], "PromoNet");
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}
