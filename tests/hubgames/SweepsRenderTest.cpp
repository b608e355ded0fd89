// The lotto picker and the hub's redeem view drawn by the real program in a window (Xvfb in CI): the
// picker shows its grid of blue balls above the red ones, a chosen ball's glow and the green button;
// the redeem view shows its two green cash cards, without inputs for a balance below the threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "support/ProgramProcess.h"
#include "support/ShotPixels.h"
#include "support/TempDir.h"

namespace {
using Json = ProgramProcess::Json;

bool Blue(Rgb c) {
    return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 40;
}
bool Red(Rgb c) {
    return c.r > 150 && c.r > c.g + 70 && c.r > c.b + 50;
}
bool Green(Rgb c) {
    return c.g > 140 && c.g > c.r + 40 && c.g > c.b + 30;
}
bool Glow(Rgb c) {
    return c.r > 220 && c.g > 120 && c.b < 110;
}
bool White(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

void Step(ProgramProcess& torvi, int frames) {
    torvi.Send({{"op", "step"}, {"frames", frames}});
}

}  // namespace

TEST(SweepsRenderTest, TheLottoPickerAndTheRedeemView) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    ProgramProcess torvi({"--drive", "--seed", "3", "--data-dir", dir.File("data")});
    for (int i = 0; i < 100 && torvi.Send({{"op", "scene"}})["scene"] != "Ingame"; ++i) Step(torvi, 10);
    ASSERT_EQ(torvi.Send({{"op", "sweeps"}, {"do", "open"}})["ok"], true);
    Step(torvi, 10);
    torvi.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoHelpView/frame/play"}});
    Step(torvi, 30);
    ASSERT_EQ(torvi.Send({{"op", "tap"}, {"path", "SweepsHub/content/lotto/btn"}})["receiver"],
              "SweepsHub/content/lotto/btn");
    Step(torvi, 30);
    torvi.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoAddNumberView/card/blue_panel/ball0"}});
    Step(torvi, 30);
    const std::string picker = dir.File("picker.png"), redeem = dir.File("redeem.png");
    ASSERT_EQ(torvi.Send({{"op", "screenshot"}, {"file", picker}})["ok"], true);
    torvi.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoAddNumberView/card/btn"}});  // quick pick
    torvi.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoAddNumberView/card/btn"}});  // done
    Step(torvi, 30);
    ASSERT_EQ(torvi.Send({{"op", "cashout"}, {"do", "open"}, {"view", "hub"}})["view"],
              "ViewManager/UIRoot/RedeemView");
    Step(torvi, 60);
    ASSERT_EQ(torvi.Send({{"op", "screenshot"}, {"file", redeem}})["ok"], true);
    // Each card's title, in the hub's redeem view and the arcade's, stays on its line and clear of the
    // emblem in the card's upper right (its art starts at two thirds of the card's width).
    const auto expectTitlesClearOfTheEmblem = [&](const std::string& view) {
        for (const char* card : {"card0", "card1"}) {
            const std::string path = view + "/wallet/cash_card/" + card;
            const Json cardRect = torvi.Send({{"op", "rect"}, {"path", path}})["rect"];
            const Json titleRect = torvi.Send({{"op", "rect"}, {"path", path + "/title"}})["rect"];
            const double emblemLeft = cardRect["x"].get<double>() + cardRect["width"].get<double>() * 0.67;
            EXPECT_LE(titleRect["x"].get<double>() + titleRect["width"].get<double>(), emblemLeft) << path;
            const Json texts = torvi.Send({{"op", "texts"}, {"path", path + "/title"}})["texts"];
            ASSERT_EQ(texts.size(), 1u) << path;
            EXPECT_EQ(texts[0]["fits"], true) << texts.dump();
        }
    };
    expectTitlesClearOfTheEmblem("ViewManager/UIRoot/RedeemView");
    torvi.Send({{"op", "cashout"}, {"do", "back"}});
    Step(torvi, 30);
    ASSERT_EQ(torvi.Send({{"op", "cashout"}, {"do", "open"}, {"view", "arcade"}})["view"],
              "ViewManager/UIRoot/PaypalView");
    Step(torvi, 30);
    expectTitlesClearOfTheEmblem("ViewManager/UIRoot/PaypalView");
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);

    const auto p = LoadShot(picker);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    // The card is 1000 x 1500 reference pixels (500 x 750 here) in the middle: the blue grid in its upper
    // half, the red grid below it, the green button at its foot.
    EXPECT_GT(CountPixels(p, 40, 200, 500, 480, Blue), 20000) << "sixty blue balls";
    EXPECT_GT(CountPixels(p, 40, 490, 500, 680, Red), 8000) << "forty red balls";
    EXPECT_GT(CountPixels(p, 40, 190, 110, 260, Glow), 300) << "the glow of the chosen first ball";
    EXPECT_GT(CountPixels(p, 140, 780, 400, 850, Green), 5000) << "the quick-pick button";

    const auto r = LoadShot(redeem);
    // A new player's balance reaches no card: the cards show without their inputs.
    EXPECT_GT(CountPixels(r, 90, 325, 450, 535, Green), 40000) << "the first green cash card";
    EXPECT_GT(CountPixels(r, 90, 590, 450, 800, Green), 40000) << "the second green cash card";
    EXPECT_GT(CountPixels(r, 340, 340, 415, 415, White), 300) << "the card's dollar emblem";
    EXPECT_LT(CountPixels(r, 100, 405, 440, 465, White), 200) << "no input field below the balance threshold";
}
