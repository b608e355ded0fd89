#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::MovementType;
using Engine::ScrollRect;

// A 400 x 400 viewport at the screen centre showing the top of a 1200 px tall list that scrolls
// vertically: the list can move up by 800 reference pixels (400 window pixels).
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Canvas* canvas = MakeCanvas();
        Engine::Image* view = MakeImage(canvas, "viewport", {0, 0}, {400, 400});
        view->GetSceneObject()->AddComponent<Engine::Mask>();
        scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
        Engine::SceneObject* list = MakeRect(view, "content", {0, 0}, {0, 1200});
        content = list->GetRectTransform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->SetAnchoredPosition({0, 0});
        MakeImage(list->GetTransform(), "row", {0, -100}, {400, 100});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { positions.push_back(p.y); });
        Step();
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    // The pointer `dy` window pixels above the screen centre.
    static glm::vec2 Finger(float dy) { return ScreenAt({0, 0}) + glm::vec2(0, dy); }
    // Presses at the centre and moves by `dy` window pixels in one frame.
    void DragBy(float dy) {
        Down(Finger(0));
        MoveTo(Finger(dy));
    }

    ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerWithinTheEdges) {
    // Pulling the list down at its top: each movement type answers differently while held and after.
    struct Case {
        MovementType type;
        float heldMin, heldMax;  // content y while the finger holds it 100 reference px down
        float settled;
    };
    const std::vector<Case> cases = {
        {MovementType::Unrestricted, -100, -100, -100},
        {MovementType::Elastic, -60, -40, 0},  // resists, then springs back
        {MovementType::Clamped, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        scroll->movementType = c.type;
        scroll->inertia = false;
        content->SetAnchoredPosition({0, 0});
        Step();
        DragBy(-50);
        EXPECT_GE(ContentY(), c.heldMin);
        EXPECT_LE(ContentY(), c.heldMax);
        Up(Finger(-50));
        Advance(1.0f);
        EXPECT_NEAR(ContentY(), c.settled, 0.5f);
    }

    // Up by 100 window pixels: 200 reference pixels of the 800 hidden ones.
    scroll->movementType = MovementType::Clamped;
    content->SetAnchoredPosition({0, 0});
    Step();
    positions.clear();
    DragBy(100);
    Up(Finger(100));
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.75f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndStopsAtTheEnd) {
    scroll->movementType = MovementType::Clamped;
    DragBy(20);
    MoveTo(Finger(50));
    MoveTo(Finger(80));
    Up(Finger(80));
    const float released = ContentY();
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    Step(5);
    EXPECT_GT(ContentY(), released);
    Advance(5.0f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_LE(ContentY(), 800.0f + 1e-3f);
    EXPECT_EQ(content->AnchoredPosition().x, 0.0f);  // the disabled axis never moves
}

TEST_F(ScrollRectTest, NormalizedPositionShowsEitherEnd) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), 800, 1e-3f);  // the bottom of the list at the bottom of the view
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);

    // The wheel scrolls too: turning it towards the player moves further down the list.
    Engine::Input::InjectPointer(Engine::PointerAction::Move, ScreenAt({0, 0}));
    Engine::Input::InjectScroll(-2);
    Step();
    EXPECT_NEAR(ContentY(), 400 + 2 * scroll->scrollSensitivity, 1e-3f);
}

}  // namespace
