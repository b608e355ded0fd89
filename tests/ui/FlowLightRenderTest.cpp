// The light-sweep shader on real OpenGL (Xvfb): it compiles and lights the band it is told to,
// leaving the rest of the image as it was.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/HiddenWindow.h"
#include "ui/FlowLight.h"

using namespace Engine;

namespace {

constexpr int kWidth = 120, kHeight = 200;

class FlowLightRenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Without a window there are no pixels to read, so the test is skipped instead of failed.
        // The UI system is installed only once the window has started.
        const Result<> started = window.Start(runtime->GetWorld());
        if (!started) GTEST_SKIP() << started.error;
        UiSystem::Install(runtime->GetWorld());
    }
    // Goes in reverse order of SetUp: the UI system needs the world, and the platform stops before
    // the engine goes.
    void TearDown() override {
        UiSystem::Uninstall(runtime->GetWorld());
        Platform::Stop();
        EngineFixture::TearDown();
    }
    Color Pixel(int x, int y) { return window.Pixel(x, y); }
    HiddenWindow window{kWidth, kHeight};
};

}  // namespace

TEST_F(FlowLightRenderTest, LightsItsBandAndLeavesTheRest) {
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, TransformKind::Rect);
    canvas->AddComponent<Engine::Canvas>();
    SceneObject* panel = SceneObject::Create("panel", canvas->GetTransform(), TransformKind::Rect);
    RectTransform* rect = panel->GetRectTransform();
    // Anchors in the corners with no extra size stretch the panel over the whole canvas, so both
    // sampled pixels belong to it.
    rect->anchorMin = {0, 0}, rect->anchorMax = {1, 1}, rect->sizeDelta = {0, 0};
    panel->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1};
    auto* light = panel->AddComponent<TorviGame::FlowLight>();
    // With equal offsets the band does not depend on how much time the frames take.
    light->startOffset = light->endOffset = 0.5f;  // the band stays in the middle
    light->skew = 0;
    light->power = 1;
    Step(3);

    EXPECT_EQ(Log::Count("canvas shader"), 0) << "the light-sweep shader compiles";
    Color middle = Pixel(kWidth / 2, kHeight / 2);
    // Column 12 of 120, which is 48 pixels from the middle of the band.
    Color edge = Pixel(kWidth / 10, kHeight / 2);
    // The panel's own grey is 0.3, so a red above 0.9 can only come from the light.
    EXPECT_GT(middle.r, 0.9f) << middle.ToHex();
    EXPECT_NEAR(edge.r, 0.3f, 0.02f) << edge.ToHex();
    EXPECT_NEAR(edge.a, 1.0f, 0.02f);
}
