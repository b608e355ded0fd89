// A real OpenGL frame (Xvfb) of the daily reward popup from its bundle template and the hubpopup art:
// on a first day that is ready, the first tile is lit gold, the others wait in violet, and the claim
// button shows where the quit button would be. TORVI_KEEP_SHOTS=<folder> keeps the frame as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Screenshot.h"
#include "engine/text/FontProbe.h"
#include "engine/ui/UiSystem.h"
#include "hub/popups/GlimraDailyRewardView.h"
#include "hub/popups/HubPopupFixture.h"
#include "support/HiddenWindow.h"

namespace hub_popups_test {
namespace {

// A quarter of the reference canvas (1080 x 1920).
constexpr int kWidth = 270, kHeight = 480;
constexpr float kScale = 0.25f;

class DailyRewardRenderTest : public HubPopupFixture {
protected:
    void SetUp() override {
        HubPopupFixture::SetUp();
        const Engine::Result<> started = window.Start(runtime->GetWorld());
        if (!started) GTEST_SKIP() << started.error;
        Engine::UiSystem::Install(runtime->GetWorld());
    }
    void TearDown() override {
        Engine::UiSystem::Uninstall(runtime->GetWorld());
        Engine::Platform::Stop();
        HubPopupFixture::TearDown();
    }
    // Pixels for which `test` holds in a box of `half` reference pixels around a point given in
    // reference pixels from the canvas centre.
    int Count(float x, float y, float halfW, float halfH, const std::function<bool(Engine::Color)>& test) {
        const int cx = int(kWidth / 2 + x * kScale), cy = int(kHeight / 2 + y * kScale);
        const int hw = int(halfW * kScale), hh = int(halfH * kScale);
        return window.Count(cx - hw, cy - hh, cx + hw, cy + hh, test);
    }
    HiddenWindow window{kWidth, kHeight};
};

TEST_F(DailyRewardRenderTest, AReadyFirstDayIsLitAndOffersTheClaim) {
    Stack().Push(std::make_shared<GlimraDailyRewardViewContext>(*hub));
    Advance(0.6f);
    if (const char* keep = std::getenv("TORVI_KEEP_SHOTS"))
        (void)Engine::Screenshot::Capture(std::string(keep) + "/daily_reward.png");

    auto gold = [](Engine::Color c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.45f; };
    auto violet = [](Engine::Color c) { return c.b > 0.55f && c.r < 0.6f && c.b > c.g + 0.2f; };
    auto green = [](Engine::Color c) { return c.g > 0.55f && c.r < 0.6f && c.b < 0.4f; };
    auto cream = [](Engine::Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.75f; };
    // The frame is centred 40 above the middle; the days' grid and the buttons sit inside it.
    const float days = 40 + 170, buttons = 40 - 330;
    EXPECT_GT(Count(-322.5f, days, 80, 100, gold), 200) << "the day on offer is lit";
    EXPECT_GT(Count(-107.5f, days, 80, 100, violet), 200) << "the next day waits";
    EXPECT_LT(Count(-107.5f, days, 80, 100, gold), 40);
    EXPECT_GT(Count(0, buttons, 240, 50, green), 300) << "the claim button";
    EXPECT_GT(Count(0, 40 + 560, 400, 40, cream) + Count(0, 40 - 620, 400, 40, cream), 200) << "the panel";
}

}  // namespace
}  // namespace hub_popups_test
