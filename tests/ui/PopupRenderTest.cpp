// Real OpenGL frames (Xvfb) of the canvas widgets the views are made of: a half-filled image, and a
// bouncing popup over a canvas showing a localized text.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "engine/text/FontProbe.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/LTLocalization.h"
#include "support/HiddenWindow.h"
#include "ui/BounceInOutView.h"
#include "ui/RegisterWidgetComponents.h"
#include "ui/ViewFixture.h"

using namespace Engine;
using namespace views_test;

namespace {
constexpr int kWidth = 120, kHeight = 200;

// Adds nothing to the bouncing view. It gives the template below a concrete type to name as
// "Popup".
class Popup : public TorviGame::BounceInOutView {
public:
    static void Reflect(Reflector& r) { BounceInOutView::Reflect(r); }
};

class PopupRenderTest : public ViewFixture {
protected:
    // Stops early with a skip when no window can be opened. The component types are registered
    // here because the templates name them, and they must be known before a view is created from
    // one.
    void SetUp() override {
        ViewFixture::SetUp();
        const Result<> started = window.Start(runtime->GetWorld());
        if (!started) GTEST_SKIP() << started.error;
        UiSystem::Install(runtime->GetWorld());
        Tweens::Install(runtime->GetWorld());
        RegisterWidgetComponents(runtime->Types());
        runtime->Types().Add<Popup>("Popup");
    }
    void TearDown() override {
        UiSystem::Uninstall(runtime->GetWorld());
        Platform::Stop();  // before the engine goes
        ViewFixture::TearDown();
    }
    Color Pixel(int x, int y) { return window.Pixel(x, y); }
    HiddenWindow window{kWidth, kHeight};
};
}  // namespace

TEST_F(PopupRenderTest, AHalfFilledImageCoversHalfItsRect) {
    WriteData("View/Fill.json",
              R"({ "name": "Fill", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
      "components": [ { "type": "Image", "color": "#FF0000FF", "imageType": "Filled", "fillMethod": "Horizontal",
                        "fillAmount": 0.5 } ] })");
    // A template that fails to load would leave an empty frame, so the test ends here instead of
    // counting pixels.
    ASSERT_NE(Instantiate("View/Fill", Root()), nullptr);
    Step(2);
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f; };
    // Columns 0 to 58 must be red without a gap, 59 x 200 = 11800 pixels, and from column 61 on
    // there must be none. Columns 59 and 60 at the fill's edge are left out, as they may be
    // blended.
    EXPECT_EQ(window.Count(0, 0, kWidth / 2 - 1, kHeight, red), (kWidth / 2 - 1) * kHeight);
    EXPECT_EQ(window.Count(kWidth / 2 + 1, 0, kWidth, kHeight, red), 0);
}

TEST_F(PopupRenderTest, ABouncingPopupShowsItsLocalizedTextOverTheCanvas) {
    // Answers yes to whatever is probed, so the result does not depend on the fonts of the
    // machine.
    FontProbe::SetOverride([](const auto&) { return true; });
    // The key "1000" is the textKey of the popup's text. The file has to be there before the popup
    // is shown.
    WriteData("LTLocalization/EN.json", R"({"1000":"QUIT?"})");
    WriteData("View/Popup.json",
              R"({ "name": "Popup", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
      "components": [ { "type": "Popup", "bounceRootTransform": "@bg" } ],
      "children": [
        { "name": "mask", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
          "components": [ { "type": "Image", "color": "#000000B0" } ] },
        { "name": "bg", "rect": { "size": [800, 600] },
          "components": [ { "type": "Image", "color": "#2060FFFF" } ],
          "children": [
            { "name": "Text", "rect": { "size": [760, 300] },
              "components": [ { "type": "Text", "fontSize": 200, "color": "#FFFFFFFF", "bold": true },
                              { "type": "TorviText", "textKey": "1000" } ] } ] } ] })");
    SceneObject* background = SceneObject::Create("background", Root(), TransformKind::Rect);
    RectTransform* rect = background->GetRectTransform();
    rect->anchorMin = {0, 0}, rect->anchorMax = {1, 1}, rect->sizeDelta = {0, 0};
    background->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    // First among its siblings means drawn first, so the popup and its mask come out on top of the
    // green.
    background->GetTransform()->SetAsFirstSibling();

    Stack().Push(Context("Popup"));
    Advance(0.5f);  // the bounce is over

    // The body colour #2060FF has red 0.13 and blue 1, which passes, while the white text fails on
    // red.
    auto blue = [](Color c) { return c.b > 0.9f && c.r < 0.3f; };
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    // The mask's alpha B0 is 176 / 255 = 0.69, which leaves about 0.31 of the full green. Undimmed
    // green, at 1, would not be counted.
    auto dimmedGreen = [](Color c) { return c.g > 0.1f && c.g < 0.6f && c.r < 0.1f; };
    // The body is 800 x 600 reference pixels = 80 x 60 window pixels around the centre.
    EXPECT_GT(window.Count(20, 70, 100, 130, blue), 2000) << "the popup body";
    // The area lies within the text's own box of 76 x 30 window pixels. The low bound shows that
    // glyphs were drawn, not which ones.
    EXPECT_GT(window.Count(24, 85, 96, 115, white), 20) << "the text from the language file";
    // These 60 rows stop 10 rows short of the body, which starts at 70. Of their 7200 pixels more
    // than 6000 must be dimmed green.
    EXPECT_GT(window.Count(0, 0, kWidth, 60, dimmedGreen), kWidth * 50) << "the mask dims the canvas below";
}
