// Screen widgets: the three scalers over screen shapes, the best-fit label's bounds, the light
// sweep's material and timing, the frame-rate overlay.
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/CanvasShader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/AutoScaler.h"
#include "ui/BestFitBitmapFontText.h"
#include "ui/BgScaler.h"
#include "ui/FlowLight.h"
#include "ui/ScreenAdaptation.h"
#include "ui/ShowFPS.h"

using namespace TorviGame;
using Engine::SceneObject;
using Engine::TransformKind;

namespace {

// Adds the tween system to the engine fixture and builds small canvas scenes by hand. Tests that
// need fields in place before waking fill them on an inactive root and then activate it.
class WidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must follow the base SetUp, because the tweens are installed into the world of this
        // test's runtime.
        Engine::Tweens::Install(runtime->GetWorld());
    }
    // An inactive root canvas (1080 x 1920) so that fields can be set before anything wakes.
    SceneObject* InactiveCanvas(float match = 0) {
        // The root is switched off before the Canvas is added, so the canvas gets its match value
        // while still asleep. The caller has to activate the root itself once the children are
        // complete.
        SceneObject* root = SceneObject::Create("Canvas", nullptr, TransformKind::Rect);
        root->SetActive(false);
        root->AddComponent<Engine::Canvas>()->matchWidthOrHeight = match;
        return root;
    }
    SceneObject* Element(SceneObject* parent, glm::vec2 size) {
        SceneObject* e = SceneObject::Create("element", parent->GetTransform(), TransformKind::Rect);
        e->GetRectTransform()->sizeDelta = size;
        return e;
    }
};

}  // namespace

TEST_F(WidgetTest, ScreenAdaptationMatchFollowsTheScreenShape) {
    struct Case {
        int width, height;
        float match;
    };
    // Width over height decides the case: 540/1200 is 0.45, 540/960 is exactly 0.5625 and 768/1024
    // is 0.75. The second row pins the boundary itself, so equality has to count as middle.
    const std::vector<Case> cases = {
        {540, 1200, 0.9f},  // narrower than 9:16: thin
        {540, 960, 0.6f},   // exactly the reference shape: middle
        {768, 1024, 0.2f},  // wider (a tablet): fat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen shape has to be in place before the root is activated further down, since the
        // match is expected to be right from that moment.
        Engine::Screen::SetSize(c.width, c.height);
        SceneObject* root = InactiveCanvas();
        auto* adaptation = root->AddComponent<ScreenAdaptation>();
        adaptation->thin = 0.9f, adaptation->middle = 0.6f, adaptation->fat = 0.2f;
        root->SetActive(true);
        // No Step comes between activation and this check, so the component has to write the
        // canvas's match while it is being activated, not on a later frame.
        EXPECT_FLOAT_EQ(root->GetComponent<Engine::Canvas>()->matchWidthOrHeight, c.match);
    }
}

TEST_F(WidgetTest, AutoScalerPicksItsFactorByAspect) {
    struct Case {
        int width, height;
        float factor;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 1.0f},  // 9:16, 0.5625: middle
        {1080, 2340, 0.8f},  // 9:19.5, 0.46: thin
        {1536, 2048, 1.2f},  // 3:4, 0.75: fat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        // This object is active from the start, so the factors are set after the component is
        // added. The test therefore relies on the scale being worked out during the Step, not
        // while adding the component.
        auto* scaler = SceneObject::Create("badge")->AddComponent<AutoScaler>();
        scaler->thin = 0.8f, scaler->middle = 1.0f, scaler->fat = 1.2f;
        Step();
        // Exact comparison on all three axes: the factor is applied to z as well, unlike BgScaler,
        // which leaves z at 1.
        EXPECT_EQ(scaler->GetTransform()->LocalScale(), glm::vec3(c.factor));
    }
}

TEST_F(WidgetTest, BgScalerCoversTheCanvasTheScreenShows) {
    struct Case {
        const char* name;
        float match;
        int width, height;
        glm::vec2 element;
        float scale;
    };
    // The scale is the larger of canvas width / element width and canvas height / element height.
    // First row: 540/1080 gives a canvas factor of 0.5, so the canvas is 1080 x 2400, the ratios
    // are 1 and 1.25, and 1.25 wins. Second row: 1024/1920 makes the canvas 1440 x 1920, so the
    // width ratio 1440/1080 wins. The third expects 2 from a 1080 x 1920 canvas over 540 x 960. In
    // the last, a zero width must not be divided by, which leaves 1920/960.
    const std::vector<Case> cases = {
        {"width fit, tall screen", 0, 540, 1200, {1080, 1920}, 1.25f},  // canvas 1080 x 2400
        {"height fit, wide screen", 1, 768, 1024, {1080, 1920}, 1440.0f / 1080.0f},
        {"blended match keeps the reference", 0.5f, 768, 1024, {540, 960}, 2.0f},
        {"zero width: the height factor alone", 0, 540, 960, {0, 960}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen::SetSize(c.width, c.height);
        SceneObject* root = InactiveCanvas(c.match);
        SceneObject* bg = Element(root, c.element);
        bg->AddComponent<BgScaler>();
        root->SetActive(true);
        Step();
        EXPECT_NEAR(bg->GetTransform()->LocalScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(bg->GetTransform()->LocalScale().y, c.scale, 1e-4f);
        EXPECT_EQ(bg->GetTransform()->LocalScale().z, 1.0f);
    }
}

TEST_F(WidgetTest, BestFitTextStaysWithinTheLabelSizes) {
    SceneObject* root = InactiveCanvas();
    auto* label = Element(root, {400, 100})->AddComponent<BestFitBitmapFontText>();
    label->minSize = 10, label->maxSize = 40, label->fontSize = 20;
    label->text = "Hi";
    root->SetActive(true);
    // Without a font the text measures zero wide and no fit can be judged, so the test is skipped
    // instead of failing.
    if (label->PreferredWidth() <= 0) GTEST_SKIP() << "no font to measure text with";
    Step();
    // The authored size of 20 lies between the bounds, so reaching 40 shows that the label was
    // refitted after waking.
    EXPECT_EQ(label->fontSize, 40) << "the authored short text grows to the maximum at most";
    EXPECT_FALSE(label->wrap);

    // No Step follows, so SetText has to refit the label before it returns.
    label->SetText(std::string(300, 'W'));
    EXPECT_EQ(label->fontSize, 10) << "a very long text never goes below the minimum";

    label->SetText("A line that nearly fills it");
    EXPECT_GT(label->fontSize, 10);
    EXPECT_LT(label->fontSize, 40);
    // The fit may overshoot the 400 wide label by 5 percent, up to 420.
    EXPECT_LE(label->PreferredWidth(), 400 * 1.05f) << "fits the width at its new size";
}

TEST_F(WidgetTest, BestFitRefitsWhenItsTextIsSetThroughThePlainTextType) {
    SceneObject* root = InactiveCanvas();
    auto* label = Element(root, {400, 100})->AddComponent<BestFitBitmapFontText>();
    label->minSize = 10, label->maxSize = 40, label->fontSize = 20;
    root->SetActive(true);
    Step();

    // Views and TorviText reach the label as an Engine::Text found on its object.
    Engine::Text* plain = label->GetSceneObject()->GetComponent<Engine::Text>();
    // Both pointers name one component, so the calls below go through the base type and still have
    // to reach the best-fit label's refitting.
    ASSERT_EQ(plain, label);
    plain->SetText(std::string(300, 'W'));
    // The label had no text until the line above, so its width can tell whether a font exists only
    // from here on.
    if (label->PreferredWidth() <= 0) GTEST_SKIP() << "no font to measure text with";
    EXPECT_EQ(label->fontSize, 10);
    plain->SetText("Hi");
    EXPECT_EQ(label->fontSize, 40);
}

namespace {
// Gives the x component of the first parameter with this name. A missing one fails the test but
// returns 0, so the remaining checks still run.
float Param(const Engine::Image& image, const std::string& name) {
    for (const auto& p : image.shaderParams)
        if (p.name == name) return p.value.x;
    ADD_FAILURE() << "no shader parameter " << name;
    return 0;
}
}  // namespace

TEST_F(WidgetTest, FlowLightSweepsTheOffsetAfterItsDelayAndAgainAfterEachInterval) {
    auto* image = SceneObject::Create("shine", nullptr, TransformKind::Rect)->AddComponent<Engine::Image>();
    auto* light = image->GetSceneObject()->AddComponent<FlowLight>();
    light->startDelay = 0.5f, light->startOffset = -1, light->endOffset = 2;
    light->duration = 1, light->interval = 0.5f, light->power = 0.6f;
    Step();
    EXPECT_EQ(image->shader, "Custom/UI/FlowLight");
    EXPECT_TRUE(Engine::CanvasShader::IsRegistered(FlowLight::kShaderName));
    EXPECT_FLOAT_EQ(Param(*image, "_Power"), 0.6f);
    // This width and the rate below are not set by the test, so they pin the component's defaults.
    EXPECT_FLOAT_EQ(Param(*image, "_LargeWidth"), 0.005f);
    EXPECT_FLOAT_EQ(Param(*image, "_WidthRate"), 8.0f);
    EXPECT_FLOAT_EQ(Param(*image, "_XOffset"), -1.0f);

    Advance(0.4f);
    EXPECT_FLOAT_EQ(Param(*image, "_XOffset"), -1.0f) << "still waiting out the delay";
    Advance(0.6f);  // half-way through the first sweep
    // Only the bounds are checked midway, which leaves the easing of the sweep open.
    float midway = Param(*image, "_XOffset");
    EXPECT_GT(midway, -1.0f);
    EXPECT_LT(midway, 2.0f);
    Advance(0.6f);  // sweep over, interval running
    EXPECT_FLOAT_EQ(Param(*image, "_XOffset"), 2.0f);
    Advance(0.5f);  // the second sweep has begun
    // At about 0.1 s into the second sweep the offset must have dropped from 2 back towards -1.
    EXPECT_LT(Param(*image, "_XOffset"), 1.0f);

    // Hidden and shown again (a paused view): the sweeps go on after the delay.
    image->GetSceneObject()->SetActive(false);
    Advance(1.0f);
    image->GetSceneObject()->SetActive(true);
    // Sampled after showing the object again. The following 0.8 s outlasts the 0.5 s delay by 0.3
    // s, so a restarted sweep must have moved the offset.
    float shown = Param(*image, "_XOffset");
    Advance(0.8f);
    EXPECT_NE(Param(*image, "_XOffset"), shown);
}

TEST_F(WidgetTest, ShowFpsMeasuresOnceASecondHasPassedAndDrawsItsLabel) {
    auto* fps = SceneObject::Create("fps")->AddComponent<ShowFPS>();
    Step(240);
    EXPECT_EQ(ShowFPS::LastFps(), 0) << "less than a second of wall-clock time has passed";
    // Shifts the clock instead of waiting: about 240 frames over slightly more than 4 seconds
    // gives about 60, and the tolerance of 1 absorbs the real time the steps took.
    Engine::Clock::Shift(4);
    Step();
    EXPECT_NEAR(double(ShowFPS::LastFps()), 60.0, 1.0);
    // Taking a measurement starts a new count.
    EXPECT_EQ(fps->mFrameCount, 0);

    // Other tests' overlays may still be registered: look for this one's label only.
    auto fpsLabel = [](const Engine::CanvasDrawList& list) -> const Engine::CanvasText* {
        // Items are variants, so other kinds are passed over; rfind from position 0 matches only a
        // text that begins with the prefix.
        for (const auto& item : list.Items())
            if (auto* text = std::get_if<Engine::CanvasText>(&item);
                text && text->text.rfind("fps: ", 0) == 0)
                return text;
        return nullptr;
    };
    Engine::CanvasDrawList list;
    list.scaleFactor = 0.5f;
    Engine::CanvasDrawList::Collect(list);
    const Engine::CanvasText* label = fpsLabel(list);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, ShowFPS::Label());
    // The rectangle is in canvas units: at a scale factor of 0.5, 50 window pixels are 100 units.
    EXPECT_FLOAT_EQ(label->rect.min.x, 50 / list.scaleFactor) << "50 window pixels from the left";

    SceneObject::Destroy(fps->GetSceneObject());
    Step();
    // Collects into the same list again, so the check needs Collect to drop the earlier items. The
    // label pointer from above must not be used after this.
    Engine::CanvasDrawList::Collect(list);
    EXPECT_EQ(fpsLabel(list), nullptr);
}
