// The home view over the tower and the shop's first page, drawn by the real program in a window
// (Xvfb in CI): the pictures show the play button, the wallet and the tower, then the shop's grid of
// knives with the selection frame and the light beams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "support/ProgramProcess.h"
#include "support/ShotPixels.h"
#include "support/TempDir.h"

namespace {
using Json = ProgramProcess::Json;

bool Green(Rgb c) {
    return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 50;
}
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 90;
}
bool Saturated(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90;
}
bool Violet(Rgb c) {
    return c.b > 150 && c.r > 60 && c.r < 170 && c.g < 140;
}
bool Cyan(Rgb c) {
    return c.g > 140 && c.b > 130 && c.r < c.g - 30;
}
}  // namespace

TEST(HomeRenderTest, TheHomeViewOverTheTowerAndTheShopsFirstPage) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    ProgramProcess torvi({"--drive", "--seed", "3", "--data-dir", dir.File("data")});
    torvi.Send({{"op", "step"}, {"frames", 150}});
    const std::string home = dir.File("home.png"), shop = dir.File("shop.png");
    ASSERT_EQ(torvi.Send({{"op", "screenshot"}, {"file", home}})["ok"], true);
    ASSERT_EQ(torvi.Send({{"op", "tap"}, {"path", "Canvas/HomeView/ShopBtn"}})["receiver"],
              "Canvas/HomeView/ShopBtn");
    torvi.Send({{"op", "step"}, {"frames", 60}});
    ASSERT_EQ(torvi.Send({{"op", "screenshot"}, {"file", shop}})["ok"], true);
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);

    const auto h = LoadShot(home);
    ASSERT_EQ(h.width, 540);
    ASSERT_EQ(h.height, 960);
    EXPECT_GT(CountPixels(h, 160, 650, 380, 730, Green), 4000) << "the green play button below the middle";
    EXPECT_GT(CountPixels(h, 30, 5, 180, 55, Gold), 150) << "the coin of the wallet at the top left";
    EXPECT_GT(CountPixels(h, 60, 380, 480, 900, Saturated), 40000) << "the coloured tower behind the view";
    EXPECT_GT(CountPixels(h, 40, 695, 120, 775, Green), 1000) << "the shop's cart button, above the banner";

    const auto s = LoadShot(shop);
    EXPECT_GT(CountPixels(s, 10, 300, 530, 750, Violet), 30000) << "the grid of sixteen cells";
    EXPECT_GT(CountPixels(s, 0, 0, 540, 300, Cyan), 5000) << "the light beams behind the preview";
    EXPECT_GT(CountPixels(s, 10, 300, 120, 410, Gold), 300) << "the selection frame on the first skin";
}
