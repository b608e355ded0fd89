// The hub popups' driver commands in the real program: with no popup open, hub.daily reads the claim
// timer as the popup would; hub.popups answers outside the hub with nothing open.
#include <gtest/gtest.h>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {

class HubPopupDriverIntegrationTest : public ::testing::Test {
protected:
    TempDir dir;
    ProgramProcess::Json WaitForBoot(ProgramProcess& torvi) {
        for (int i = 0; i < 100; ++i) {
            auto daily = torvi.Send({{"op", "hub.daily"}});
            if (daily["ok"] == true) return daily;
            torvi.Send({{"op", "step"}, {"frames", 6}});
        }
        return nullptr;
    }
};

TEST_F(HubPopupDriverIntegrationTest, TheDailyTimerAsThePopupWouldReadIt) {
    ProgramProcess torvi({"--headless", "--drive", "--seed", "7", "--data-dir", dir.Path()});
    auto daily = WaitForBoot(torvi);
    ASSERT_FALSE(daily.is_null()) << "hub.daily never answered";
    EXPECT_EQ(daily["view"], nullptr);
    EXPECT_EQ(daily["ready"], true) << "a first start offers day 1 at once";
    EXPECT_EQ(daily["currentDay"], 0);
    EXPECT_EQ(daily["leftSeconds"], 0);
    ASSERT_EQ(daily["rewards"].size(), 7u);
    for (const auto& reward : daily["rewards"]) EXPECT_GT(reward.get<int>(), 0);

    auto popups = torvi.Send({{"op", "hub.popups"}});
    EXPECT_EQ(popups["ok"], true);
    EXPECT_EQ(popups["win"], nullptr);
    EXPECT_EQ(popups["panel"], nullptr);
    EXPECT_EQ(popups["banner"], nullptr);
}

}  // namespace
