// Text measuring and wrapping with the real font (no window needed).
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/TextRenderer.h"

using namespace Engine;

namespace {

// SetUp runs after the members are constructed, so the skip check already has a live renderer to
// ask. A skip raised there keeps the test body from running.
class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!text.IsAvailable()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
    }
    // Members initialise in the order they are declared, so this must stay above `text`, which is
    // looked up through the static Instance(). Destruction runs the other way round, and the
    // reference goes before the world does.
    Runtime runtime;  // the renderer belongs to the world
    TextRenderer& text = TextRenderer::Instance();
    const TextStyle style{32, false};
};

}  // namespace

TEST_F(TextRendererTest, MeasuresGrowWithTextAndSize) {
    const glm::ivec2 short_ = text.MeasureLine("Play", style);
    const glm::ivec2 long_ = text.MeasureLine("Play again", style);
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(long_.x, short_.x);
    EXPECT_EQ(long_.y, short_.y);
    EXPECT_GT(text.MeasureLine("Play", {64, false}).x, short_.x);
    // Greater or equal, because a font may give both variants the same advance widths. Only a
    // narrower result would be wrong.
    EXPECT_GE(text.MeasureLine("Play", {32, true}).x, short_.x);
}

TEST_F(TextRendererTest, WrapsAtWordsWithinTheWidthAndHonoursNewlines) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // The limit is measured with the installed font instead of being a fixed number. With 2 to
    // spare, exactly two words fit, so the third moves to a second line and the space at the break
    // is dropped.
    const float word = float(text.MeasureLine("coins coins", style).x);
    const Case cases[] = {
        {"coins coins coins", word + 2, {"coins coins", "coins"}},
        {"coins coins coins", 0, {"coins coins coins"}},  // no limit
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text.WrapLines(c.text, style, c.width), c.lines);
    }
}

TEST_F(TextRendererTest, BreaksAWordWiderThanTheLineBetweenCharacters) {
    const float width = float(text.MeasureLine("WWW", style).x);
    const auto lines = text.WrapLines("WWWWWWW", style, width);
    // Seven letters at a width that holds three need at least three lines. Joining them again
    // shows that no letter is lost and no hyphen or space is added at a break.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "WWWWWWW");
    for (const auto& line : lines) EXPECT_LE(text.MeasureLine(line, style).x, width);
    // Multi-byte characters are never split.
    for (const auto& line : text.WrapLines("ééééééé", style, width)) EXPECT_EQ(line.size() % 2, 0u) << line;
}

TEST_F(TextRendererTest, RenderedBlockMatchesItsMeasureAndIsWhiteCoverage) {
    auto texture = text.RenderBlock("Win\n$100", style, 0, TextAlignH::Center);
    ASSERT_TRUE(texture);
    EXPECT_EQ(glm::ivec2(texture->Width(), texture->Height()), text.MeasureBlock("Win\n$100", style, 0));
    int covered = 0;
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x) {
            const Color c = texture->GetPixel(x, y);
            EXPECT_EQ(c.r, 1.0f);
            // The glyph shape is in the alpha channel, while red stays at 1 even where nothing is
            // drawn. The comparison adds 1 for each pixel more than half covered.
            covered += c.a > 0.5f;
        }
    EXPECT_GT(covered, 50);
    // This compares the texture handles, not the pixels, so an equal but newly rendered texture
    // would fail.
    EXPECT_EQ(text.RenderBlock("Win\n$100", style, 0, TextAlignH::Center), texture);  // cached
    // Wrapping "" gives one empty line, but rendering it gives no texture, so callers have to
    // check the result.
    EXPECT_FALSE(text.RenderBlock("", style, 0, TextAlignH::Left));
}
