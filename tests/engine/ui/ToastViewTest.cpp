/*
 * Checks that a toast is drawn last, above a canvas of high order, and disappears when its time is
 * up. The test shows a toast, steps a frame and reads the draw list, where later items lie on top.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/render/TextRenderer.h"
#include "engine/ui/ToastView.h"
#include "engine/ui/UiFixture.h"

namespace {

class ToastViewTest : public UiFixture {};

TEST_F(ToastViewTest, ToastDrawsOverTheCanvasAtTheBottomCentreForItsTime) {
    Engine::Canvas* canvas = MakeCanvas();
    canvas->sortingOrder = 1000;  // even a high canvas stays below the toast
    MakeImage(canvas, "fullScreen", {0, 0}, {1080, 1920});
    Engine::Toast::Show("Almost there. Reach $100 to cash out.", 2.0f);
    Step();

    const Engine::CanvasDrawList list = Collect();
    // At least the canvas image, the toast's panel and its text, in that order; the checks below
    // count from the end.
    ASSERT_GE(list.Size(), 3u);
    const auto* text = std::get_if<Engine::CanvasText>(&list.Items().back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Almost there. Reach $100 to cash out.");
    EXPECT_EQ(text->color, Engine::Color::White());
    const auto* panel = std::get_if<Engine::CanvasQuad>(&list.Items()[list.Size() - 2]);
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->color.r, 0.3f);  // dark

    const Engine::Rect rect = Engine::ToastView::PanelRect(list);
    EXPECT_NEAR(rect.Center().x, 540.0f, 0.5f);
    // The y axis points up, so the lowest quarter is below 480.
    EXPECT_LT(rect.Center().y, 1920.0f * 0.25f);
    // The panel's width is checked only where a font is available to measure the text.
    if (Engine::TextRenderer::Instance().IsAvailable()) {
        EXPECT_GT(rect.size.x, 200.0f);
        EXPECT_LE(rect.size.x, 1080.0f * Engine::ToastView::kMaxWidth + 100.0f);
    }

    Advance(2.1f);
    EXPECT_EQ(Collect().Size(), 1u);  // only the canvas image is left
}

}  // namespace
