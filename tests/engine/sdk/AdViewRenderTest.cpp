// A real OpenGL frame (Xvfb) of a shown ad: the sponsor card covers the game's canvas, and the close
// button appears after the skip delay.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/HiddenWindow.h"

using namespace Engine;

namespace {
// A small frame keeps the full pixel count at 108 * 192 = 20736, which the tests compare against
// directly.
constexpr int kWidth = 108, kHeight = 192;

class AdViewRenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The generated sponsor art of the build.
        App::SetDataPath(TORVI_BUILD_DIR "/data");
        ASSERT_TRUE(Settings::LoadText(
            R"({"sdk":{"ads":{"loadSeconds":0,"interstitialSeconds":5,"skipSeconds":1}}})"));
        const Result<> started = window.Start(runtime->GetWorld());
        // Without a usable window the test is skipped, not failed. googletest still runs TearDown
        // after a skip in SetUp, so the calls there also meet a window that never started.
        if (!started) GTEST_SKIP() << started.error;
        UiSystem::Install(runtime->GetWorld());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the UI leaves while the platform and the world still exist, and
        // the base fixture goes last because `runtime` is needed here.
        UiSystem::Uninstall(runtime->GetWorld());
        Platform::Stop();
        EngineFixture::TearDown();
    }
    // Pixels of the last frame for which `test` holds.
    int Count(const std::function<bool(Color)>& test) const {
        return window.Count(0, 0, kWidth, kHeight, test);
    }
    HiddenWindow window{kWidth, kHeight};
};

TEST_F(AdViewRenderTest, AShownAdCoversTheGameWithTheSponsorCard) {
    SceneObject* game = SceneObject::Create("Canvas", nullptr, TransformKind::Rect);
    game->AddComponent<Canvas>();
    SceneObject* fill = SceneObject::Create("bg", game->GetTransform(), TransformKind::Rect);
    // Anchors at opposite corners with a zero sizeDelta stretch the image over its whole parent,
    // so magenta fills every pixel of the frame.
    fill->GetRectTransform()->anchorMin = {0, 0};
    fill->GetRectTransform()->anchorMax = {1, 1};
    fill->GetRectTransform()->sizeDelta = {0, 0};
    fill->AddComponent<Image>()->color = Color{1, 0, 1, 1};  // magenta: nowhere in the sponsor art
    SceneObject* host = SceneObject::Create("host");
    AdMediation* ads = host->AddComponent<AdMediation>();
    ads->DeclareUnit("i", AdKind::Interstitial);
    ads->Load("i");
    Step(2);
    // The thresholds leave room for rounding in the frame's colours while still rejecting anything
    // that is not close to pure magenta.
    auto magenta = [](Color c) { return c.r > 0.9f && c.b > 0.9f && c.g < 0.1f; };
    EXPECT_EQ(Count(magenta), kWidth * kHeight) << "the game before the ad";

    ads->Show("i");
    Step(2);
    // Zero, not merely few: a single magenta pixel would mean that the game shows through or past
    // the ad.
    EXPECT_EQ(Count(magenta), 0) << "the ad covers the whole game";
    // The gap between the strongest and weakest channel is 0 for black, white and grey, so a plain
    // backdrop does not count. More than 10368 such pixels means that real artwork was drawn.
    auto colourful = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f; };
    EXPECT_GT(Count(colourful), kWidth * kHeight / 2) << "the sponsor card art is drawn";
    ASSERT_NE(ads->AdView(), nullptr);
    EXPECT_FALSE(ads->CloseButtonShown());
    // 1.2 s is past the 1 s skip delay and well inside the ad's 5 s.
    Advance(1.2f);
    EXPECT_TRUE(ads->CloseButtonShown());
    ads->Close();
    Step(2);
    EXPECT_EQ(Count(magenta), kWidth * kHeight) << "the game again once the ad is closed";
}

}  // namespace
