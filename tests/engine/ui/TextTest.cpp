#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (!Engine::TextRenderer::Instance().IsAvailable()) GTEST_SKIP() << "no font on this machine";
        label = MakeRect(MakeCanvas(), "label", {0, 0}, {400, 100})->AddComponent<Engine::Text>();
    }
    Engine::Text* label = nullptr;
};

TEST_F(TextTest, BestFitStaysWithinItsBounds) {
    label->bestFit = true;
    label->minSize = 12;
    label->maxSize = 60;

    label->text = "Hi";
    EXPECT_EQ(label->AppliedFontSize(), 60);  // room to spare: no larger than the maximum

    label->text = std::string(400, 'W');
    EXPECT_EQ(label->AppliedFontSize(), 12);  // never fits: no smaller than the minimum

    label->text = "Congratulation!";
    const int fitted = label->AppliedFontSize();
    EXPECT_GT(fitted, 12);
    EXPECT_LT(fitted, 60);
    // The fitted size is the largest that fits.
    auto& renderer = Engine::TextRenderer::Instance();
    EXPECT_LE(renderer.MeasureBlock(label->text, {fitted, false}, 400).x, 400);
    const glm::ivec2 larger = renderer.MeasureBlock(label->text, {fitted + 1, false}, 400);
    EXPECT_TRUE(larger.x > 400 || larger.y > 100);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    label->fontSize = 40;
    label->text = "12";
    const float shortWidth = label->PreferredWidth();
    label->text = "1234567890";
    EXPECT_GT(label->PreferredWidth(), 3 * shortWidth);
    // Wrapped at the rect's 400 px the long line takes more than one line of height.
    label->text = "a line that is certainly longer than four hundred pixels at forty";
    EXPECT_GT(label->PreferredHeight(), 1.5f * 40.0f);
    label->wrap = false;
    EXPECT_LT(label->PreferredHeight(), 1.5f * 40.0f);
}

}  // namespace
