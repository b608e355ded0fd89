/*
 * Builds small UI hierarchies and checks the list of items that a canvas pass would draw, without
 * comparing pixels. A test sets up canvases and graphics, calls Collect to lay them out and gather
 * the draw list, and then reads quads, clips, colours or text from it. The list is a snapshot, so
 * it has to be collected again after a property or the screen size changes. Expected positions are
 * in canvas units with the origin at the lower left and y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteQuads.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::CanvasDrawList;
using Engine::CanvasQuad;
using Engine::Rect;

// Picks the quads out of the list, skips other kinds of item and keeps their order, on which the
// sorting and layout tests depend. The quads are copied, so the result stays valid when the list
// passed in is a temporary.
std::vector<CanvasQuad> Quads(const CanvasDrawList& list) {
    std::vector<CanvasQuad> quads;
    for (const auto& item : list.Items())
        if (const auto* quad = std::get_if<CanvasQuad>(&item)) quads.push_back(*quad);
    return quads;
}

// Grows a box around the corners, starting from an inverted one so that the first corner sets both
// ends. With no quads it stays inverted and yields a negative size, so a caller should check for
// an empty vector first.
Rect Bounds(const std::vector<CanvasQuad>& quads) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const CanvasQuad& q : quads)
        for (const glm::vec2& c : q.corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    return Rect{lo, hi - lo};
}

// Sums the quads one by one, so overlapping parts count twice. Together with the bounding box this
// reveals gaps or overlaps that the box alone would hide.
float Area(const std::vector<CanvasQuad>& quads) {
    float area = 0;
    for (const CanvasQuad& q : quads) {
        Engine::LocalQuad local;
        for (int i = 0; i < 4; ++i) local.corners[i] = q.corners[i];
        area += Engine::QuadArea(local);
    }
    return area;
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f);
}

class CanvasDrawTest : public UiFixture {};

// A 400 x 200 image at the centre of the 1080 x 1920 canvas covers (340, 860) - (740, 1060).
TEST_F(CanvasDrawTest, FilledImageDrawsOnlyItsFilledPart) {
    struct Case {
        std::string name;
        Engine::FillMethod method;
        // The meaning of the number depends on the method: 0 is left and 1 right for Horizontal, 0
        // is bottom and 1 top for Vertical, and for Radial360 0 is bottom and 2 top.
        int origin;
        bool clockwise;
        float amount;
        Rect covered;  // bounding box of what is drawn
        float area;
    };
    // Worked examples: a quarter from the top is 200 x 0.25 = 50 high, so it starts at 1060 - 50 =
    // 1010 and covers 400 x 50 = 20000. A radial quarter anticlockwise from the top is the upper
    // left quarter, 200 x 100 from (340, 960). Half a turn clockwise from the bottom passes the
    // left side and fills the left half.
    const std::vector<Case> cases = {
        {"horizontal from the left",
         Engine::FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{340, 860}, {200, 200}},
         40000},
        {"horizontal from the right",
         Engine::FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {{540, 860}, {200, 200}},
         40000},
        {"vertical from the bottom",
         Engine::FillMethod::Vertical,
         0,
         true,
         0.5f,
         {{340, 860}, {400, 100}},
         40000},
        {"vertical from the top",
         Engine::FillMethod::Vertical,
         1,
         true,
         0.25f,
         {{340, 1010}, {400, 50}},
         20000},
        {"radial half, clockwise from the bottom",
         Engine::FillMethod::Radial360,
         0,
         true,
         0.5f,
         {{340, 860}, {200, 200}},
         40000},
        {"radial quarter, anticlockwise from the top",
         Engine::FillMethod::Radial360,
         2,
         false,
         0.25f,
         {{340, 960}, {200, 100}},
         20000},
        {"radial full", Engine::FillMethod::Radial360, 0, true, 1.0f, {{340, 860}, {400, 200}}, 80000},
    };
    Engine::Canvas* canvas = MakeCanvas();
    // The cases reuse this one image and set the four fill properties anew, so nothing carries
    // over from the case before.
    Engine::Image* image = MakeImage(canvas, "bar", {0, 0}, {400, 200});
    image->type = Engine::ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const std::vector<CanvasQuad> quads = Quads(Collect());
        // Stops here when nothing is drawn, since the bounds of an empty vector mean nothing.
        ASSERT_FALSE(quads.empty());
        ExpectRect(Bounds(quads), c.covered);
        EXPECT_NEAR(Area(quads), c.area, 1.0f);
    }
    // The texture stays in place under the cut: the left half shows the left half of the sprite.
    image->fillMethod = Engine::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->SetFillAmount(0.5f);
    const std::vector<CanvasQuad> half = Quads(Collect());
    ASSERT_EQ(half.size(), 1u);
    // Corner 2 is the upper right one. Its u of 0.5 shows that the sprite is cut; a u of 1 would
    // mean the whole sprite squeezed into half the width.
    EXPECT_EQ(half[0].uvs[2], glm::vec2(0.5f, 1.0f));

    // An empty fill submits no quad at all, not one of zero width.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Quads(Collect()).empty());
}

// Each image carries its own red value so the draw order can be read back.
TEST_F(CanvasDrawTest, GraphicsDrawInHierarchyOrderAndCanvasesBySorting) {
    auto tagged = [](Engine::Component* parent, const char* name, int tag) {
        Engine::Image* image = MakeImage(parent, name, {0, 0}, {100, 100});
        image->color = Engine::Color::FromBytes(static_cast<uint8_t>(tag), 0, 0);
        return image;
    };
    Engine::Canvas* main = MakeCanvas("main");
    Engine::Image* first = tagged(main, "first", 1);
    tagged(first, "firstChild", 2);
    Engine::Image* popupHost = tagged(main, "popupHost", 3);
    auto* popup = MakeRect(popupHost, "popup", {0, 0}, {100, 100})->AddComponent<Engine::Canvas>();
    // The popup is nested under popupHost, but overriding the sorting takes it out of the main
    // canvas's order. Its body (9) is therefore drawn after "last" (4), which comes later in the
    // hierarchy.
    popup->overrideSorting = true;
    popup->sortingOrder = 10;
    tagged(popup, "popupBody", 9);
    tagged(main, "last", 4);
    Engine::Canvas* background = MakeCanvas("background");
    // Created after the main canvas but drawn before it, because the order of creation gives way
    // to the sorting order.
    background->sortingOrder = -1;
    tagged(background, "backdrop", 0);
    Engine::Canvas* overlay = MakeCanvas("overlay");
    overlay->sortingLayer = "UI2";  // a higher layer wins over any order
    overlay->sortingOrder = -50;
    tagged(overlay, "overlayBody", 20);

    std::vector<int> order;
    for (const CanvasQuad& q : Quads(Collect())) order.push_back(Engine::Color::ToByte(q.color.r));
    // Backdrop first, then the main canvas with parents before their children and siblings in the
    // order they were added, then the popup, and the higher layer at the end despite its order of
    // -50.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 9, 20}));
}

TEST_F(CanvasDrawTest, TintGroupsAndMasksShapeWhatIsDrawn) {
    Engine::Canvas* canvas = MakeCanvas();
    // Two nested groups, one on the canvas itself and one below it, to show that their alphas
    // multiply.
    canvas->GetSceneObject()->AddComponent<Engine::CanvasGroup>()->alpha = 0.8f;
    auto* group = MakeRect(canvas, "group", {0, 0}, {1080, 1920})->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.5f;
    Engine::Image* viewport = MakeImage(group, "viewport", {0, 0}, {400, 200});
    viewport->GetSceneObject()->AddComponent<Engine::Mask>()->showMaskGraphic = false;
    // Wider than the viewport: 600 against 400, so the mask has something to hide on both sides.
    Engine::Image* item = MakeImage(viewport, "item", {0, 0}, {600, 100});
    item->color = Engine::Color{1.0f, 0.5f, 1.0f, 0.8f};
    item->tint = Engine::Color{0.5f, 1.0f, 1.0f, 1.0f};

    const std::vector<CanvasQuad> quads = Quads(Collect());
    ASSERT_EQ(quads.size(), 1u);  // the mask's own graphic is hidden
    // Colour and tint multiply per channel: red 1 x 0.5 and green 0.5 x 1 both give 0.5. The
    // groups change alpha alone, here to 0.8 x 0.5 x 0.8 = 0.32.
    EXPECT_EQ(quads[0].color.r, 0.5f);
    EXPECT_EQ(quads[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.8f * 0.5f * 0.8f);  // item alpha x both groups
    // The mask reaches the item as a clip rect on its quad, and that rect is the viewport's own
    // area.
    ASSERT_TRUE(quads[0].clip.has_value());
    ExpectRect(*quads[0].clip, {{340, 860}, {400, 200}});
}

// Anchored children of a canvas whose scaler fits the height (match 1) or the width (match 0),
// built from a template the way views are.
TEST_F(CanvasDrawTest, AnchoredChildrenFollowTheScalerOnDifferentScreens) {
    // The file has to be written before Instantiate, which asks for it by the same path without
    // the extension. The panel gives no anchors and is expected at the centre of the canvas.
    WriteData("View/Layout.json", R"({
      "name": "Layout", "rect": {},
      "components": [ { "type": "Canvas", "matchWidthOrHeight": 1 } ],
      "children": [
        { "name": "topBar",
          "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 150] },
          "components": [ { "type": "Image" } ] },
        { "name": "corner",
          "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [-20, 20], "size": [100, 100] },
          "components": [ { "type": "Image" } ] },
        { "name": "panel", "rect": { "size": [800, 600] },
          "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5 } ] }
      ] })");
    Engine::SceneObject* root = Engine::Instantiate("View/Layout");
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Engine::Canvas>();

    struct Case {
        int width, height;
        float match;
        float scale;
        glm::vec2 canvasSize;
    };
    // Match 1 divides the height by 1920: 960 / 1920 = 0.5 and 2340 / 1920 = 1.21875, which leaves
    // a canvas 1080 / 1.21875 = 886.15 wide. Match 0 divides the width by 1080, so the scale is 1
    // and the canvas grows to a height of 2340.
    const std::vector<Case> cases = {
        {540, 960, 1.0f, 0.5f, {1080, 1920}},
        {1080, 2340, 1.0f, 2340.0f / 1920.0f, {1080 * 1920.0f / 2340.0f, 1920}},
        {1080, 2340, 0.0f, 1.0f, {1080, 2340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        // The same instance is laid out again for each case, so the size and the match must be set
        // before Collect.
        Engine::Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        const CanvasDrawList list = Collect();
        EXPECT_NEAR(list.scaleFactor, c.scale, 1e-4f);
        EXPECT_NEAR(list.canvasSize.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(list.canvasSize.y, c.canvasSize.y, 0.01f);
        const std::vector<CanvasQuad> quads = Quads(list);
        ASSERT_EQ(quads.size(), 3u);
        const glm::vec2 size = c.canvasSize;
        // The quads come in the order of the children in the template, one per image. The top bar
        // spans the width and hangs from the top edge. The corner's right edge is 20 from the
        // side, so it starts at width - 20 - 100. The panel is 800 wide but half filled, which
        // leaves 400 from its left edge.
        ExpectRect(Bounds({quads[0]}), {{0, size.y - 150}, {size.x, 150}});
        ExpectRect(Bounds({quads[1]}), {{size.x - 120, 20}, {100, 100}});
        ExpectRect(Bounds({quads[2]}), {{size.x / 2 - 400, size.y / 2 - 300}, {400, 600}});
        // The layout is what RectTransform reports too.
        Engine::RectTransform* corner =
            root->GetTransform()->Find("corner")->GetSceneObject()->GetRectTransform();
        // These stay in canvas units, so they equal the template's numbers whatever the scale.
        EXPECT_NEAR(corner->AnchoredPosition().x, -20.0f, 1e-3f);
        EXPECT_NEAR(corner->LocalRect().size.x, 100.0f, 1e-3f);
    }
}

TEST_F(CanvasDrawTest, TextSubmitsItsLabelInsideItsRect) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "label", {100, -50}, {300, 80})->AddComponent<Engine::Text>();
    text->text = "+100";
    text->fontSize = 48;
    text->alignment = Engine::TextAnchor::LowerRight;
    text->bold = true;

    const CanvasDrawList list = Collect();
    ASSERT_EQ(list.Size(), 1u);
    // Text travels as an item of its own kind and not as quads. get_if gives null for another
    // kind, which the next line rules out before the fields are read.
    const auto* item = std::get_if<Engine::CanvasText>(&list.Items()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "+100");
    EXPECT_EQ(item->fontSize, 48.0f);
    // The single anchor value is split into a horizontal and a vertical part for the renderer.
    EXPECT_EQ(item->alignH, Engine::TextAlignH::Right);
    EXPECT_EQ(item->alignV, Engine::TextAlignV::Bottom);
    EXPECT_TRUE(item->bold);
    // The rect is in the text's own space; the transform places it on the canvas.
    const glm::vec3 lowerLeft = item->transform * glm::vec3(item->rect.min, 1.0f);
    // Canvas centre (540, 960) plus the offset (100, -50) minus half the size (150, 40) gives
    // (490, 870). The third component of 1 in the line above is what lets the translation take
    // effect.
    EXPECT_EQ(glm::vec2(lowerLeft), glm::vec2(540 + 100 - 150, 960 - 50 - 40));
    EXPECT_EQ(item->rect.size, glm::vec2(300, 80));
}

}  // namespace
