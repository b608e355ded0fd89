// The revive offer and the coin popup drawn by the real program in a window (Xvfb in CI): the
// screenshots show the radial timer and the revive button, and the popup's panel with the coin, the
// amount and its two buttons, not a flat colour or a grey box.
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "screens/ScreensFixture.h"
#include "support/ShotPixels.h"

using namespace screens_test;

namespace {
struct Region {
    int x0, y0, x1, y1;  // window pixels, y from the top
};

bool Gold(Rgb c) {
    return c.r > 220 && c.g > 170 && c.g < 230 && c.b < 120;
}
bool Green(Rgb c) {
    return c.g > 150 && c.r < 170 && c.b < 120 && c.g - c.r > 40;
}
bool Cream(Rgb c) {
    return c.r > 235 && c.g > 225 && c.b > 200;
}
// Far darker than the panel's cream face: what a title must be to read on it.
bool DarkerThanCream(Rgb c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10 < 170;
}

class ScreensRenderTest : public ScreensFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }

    Engine::ImageCodec::Image Shot(const std::string& name) {
        const std::string file = dir.File(name);
        EXPECT_EQ(Send({{"op", "screenshot"}, {"file", file}})["ok"], true);
        return LoadShot(file);
    }
    static int Count(const Engine::ImageCodec::Image& image, Region r, const std::function<bool(Rgb)>& test) {
        return CountPixels(image, r.x0, r.y0, r.x1, r.y1, test, 2);
    }
};
}  // namespace

TEST_F(ScreensRenderTest, TheReviveOfferShowsItsTimerAndButton) {
    Start(kDeadlyStage, Window::Shown);
    HoldUntil("death");
    Seconds(1.0);  // the views have slid in and the timer has run for a moment
    const auto image = Shot("revive.png");
    ASSERT_EQ(image.width, 540);
    EXPECT_GT(Count(image, {150, 230, 390, 470}, Gold), 400) << "the radial timer's ring";
    EXPECT_GT(Count(image, {110, 540, 430, 640}, Green), 1500) << "the green revive button";
}

TEST_F(ScreensRenderTest, TheCoinPopupShowsPanelCoinAndButtons) {
    Start(kEasyStage, Window::Shown);
    HoldUntil("complete");
    ASSERT_TRUE(WaitForPopup("GetCoinsView"));
    Seconds(0.7);
    const auto image = Shot("coins.png");
    ASSERT_EQ(image.width, 540);
    EXPECT_GT(Count(image, {80, 230, 460, 680}, Cream), 4000) << "the popup's panel";
    EXPECT_GT(Count(image, {160, 244, 380, 284}, DarkerThanCream), 150) << "the title reads on the panel";
    EXPECT_GT(Count(image, {210, 320, 330, 440}, Gold), 600) << "the coin";
    EXPECT_GT(Count(image, {120, 510, 420, 590}, Green), 1500) << "the watch button";
}
