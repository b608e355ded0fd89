// The hub's games drawn by OpenGL (Xvfb): the normal wheel mid-turn (the disc's two cell colours, the
// red pointer and the spin button; the disc turns between two frames while the pointer stays), and the
// reel machine after a goal hit (three white reels showing the same symbol, the win light on).
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "hub/games/HubGameFixture.h"
#include "support/HiddenWindow.h"

using namespace hubgames_test;

namespace {
constexpr int kWidth = 270, kHeight = 480;  // a quarter of the reference canvas

class SpinWheelRenderTest : public HubGameFixture {
protected:
    void SetUp() override {
        HubGameFixture::SetUp();
        const Engine::Result<> started = window.Start(runtime->GetWorld());
        if (!started) GTEST_SKIP() << started.error;
        Engine::UiSystem::Install(runtime->GetWorld());
        Engine::Tweens::Install(runtime->GetWorld());
    }
    void TearDown() override {
        Engine::UiSystem::Uninstall(runtime->GetWorld());
        Engine::Platform::Stop();
        HubGameFixture::TearDown();
    }
    std::vector<Engine::Color> Region(int x0, int y0, int x1, int y1) {
        std::vector<Engine::Color> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(window.Pixel(x, y));
        return out;
    }
    HiddenWindow window{kWidth, kHeight};
};

bool Blue(Engine::Color c) {
    return c.b > 0.7f && c.r < 0.55f && c.g > 0.45f;
}
bool Violet(Engine::Color c) {
    return c.b > 0.7f && c.r > 0.35f && c.g < 0.5f;
}
bool Red(Engine::Color c) {
    return c.r > 0.6f && c.g < 0.35f && c.b < 0.4f;
}
// The button is green, dimmed while the wheel turns.
bool Green(Engine::Color c) {
    return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}

int Differences(const std::vector<Engine::Color>& a, const std::vector<Engine::Color>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 0.3f;
    return n;
}
}  // namespace

TEST_F(SpinWheelRenderTest, TheWheelMidTurnShowsItsCellsPointerAndButtonWhileTheDiscTurns) {
    OpenHub();
    ASSERT_EQ(Send({{"op", "hub.wheel"}, {"do", "spin"}})["ok"], true);
    Advance(1.6f);  // past the swing back: the disc turns fast now
    ASSERT_EQ(WheelState()["rolling"], true);
    Step();
    // The disc: 760 reference pixels = 190 window pixels, centred at y = 240 + 160/4 (from the bottom).
    const int cx = kWidth / 2, cy = kHeight / 2 + 40;
    EXPECT_GT(window.Count(cx - 80, cy - 80, cx + 80, cy + 80, Blue), 2000) << "the blue cells";
    EXPECT_GT(window.Count(cx - 80, cy - 80, cx + 80, cy + 80, Violet), 2000) << "the violet cells";
    EXPECT_GT(window.Count(cx - 6, cy + 106, cx + 6, cy + 114, Red), 20) << "the pointer above the disc";
    EXPECT_GT(window.Count(cx - 50, cy - 155, cx + 50, cy - 125, Green), 1000) << "the spin button";
    const auto disc = Region(cx - 70, cy - 70, cx + 70, cy + 70);
    const auto pointer = Region(cx - 6, cy + 106, cx + 6, cy + 114);
    Step(3);
    EXPECT_GT(Differences(disc, Region(cx - 70, cy - 70, cx + 70, cy + 70)), 1000) << "the disc turned";
    EXPECT_EQ(Differences(pointer, Region(cx - 6, cy + 106, cx + 6, cy + 114)), 0) << "the pointer stays";
}

TEST_F(SpinWheelRenderTest, TheReelMachineShowsItsReelsAndTheWinLightAfterAHit) {
    OpenHub();
    ASSERT_EQ(Send({{"op", "hub.reels"}, {"do", "spin"}, {"id", "0"}})["ok"], true);
    ASSERT_TRUE(StepUntil([&] { return ReelsState()["rolling"] == false; }, 15));
    Step(2);  // the win light is on for its first 0.2 s
    // The machine: 1000 x 560 reference pixels = 250 x 140 around (135, 240 + 25).
    auto light = [](Engine::Color c) { return c.r > 0.85f && c.g > 0.8f && c.b < 0.75f; };
    auto reel = [](Engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.85f; };
    EXPECT_GT(window.Count(10, 200, 260, 330, reel), 1500) << "the three white reels";
    EXPECT_GT(window.Count(10, 200, 260, 330, light), 300) << "the win light";
    // The three windows (centred 80 window pixels apart, 40 above the machine's centre) show the same
    // goal symbol, upright.
    const auto first = Region(55 - 8, 280 - 8, 55 + 8, 280 + 8);
    EXPECT_LT(Differences(first, Region(135 - 8, 280 - 8, 135 + 8, 280 + 8)), 40);
    EXPECT_LT(Differences(first, Region(215 - 8, 280 - 8, 215 + 8, 280 + 8)), 40);
    EXPECT_GT(Differences(first, Region(55 - 8, 200 - 8, 55 + 8, 200 + 8)), 60) << "a symbol, not a blank";
}
