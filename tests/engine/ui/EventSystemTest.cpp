/*
 * Checks how pointer input becomes clicks, drags and selection on UI objects. Each test builds a
 * canvas, puts buttons, images or fields on it and calls Step() before the first input. Input then
 * arrives either as window pixels, through ScreenAt() and the pointer helpers or
 * EventSystem::TapAt(), or aimed at one object through TapObject(). The results are read from
 * click counters that MakeButton() binds by reference, from the tap result, and from the state
 * EventSystem keeps between steps, such as the pressed and the selected object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Button;
using Engine::EventSystem;
using Engine::SceneObject;

// Records the drag events it receives, with their deltas.
class DragProbe : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
public:
    // The two lists run in parallel: entry i of deltas belongs to entry i of events, because
    // Record() appends to both.
    std::vector<std::string> events;
    std::vector<glm::vec2> deltas;
    void OnBeginDrag(const Engine::PointerEventData& e) override { Record("begin", e.delta); }
    void OnDrag(const Engine::PointerEventData& e) override { Record("drag", e.delta); }
    void OnEndDrag(const Engine::PointerEventData& e) override { Record("end", e.delta); }

private:
    void Record(const char* what, glm::vec2 delta) {
        events.push_back(what);
        deltas.push_back(delta);
    }
};

class EventSystemTest : public UiFixture {};

// Two buttons overlap at the centre: "below" is created first, "above" covers it. Each case changes
// the scene so that the tap at the centre lands on one of them (or on nothing).
TEST_F(EventSystemTest, TapLandsOnTheTopmostRaycastTarget) {
    struct Case {
        std::string name;
        // Runs once both buttons exist and before the Step() that precedes the tap, so a case may
        // add components, switch things off or change parents.
        std::function<void(Engine::Canvas&, Button& below, Button& above)> arrange;
        std::string expected;  // object that clicks; "" none
    };
    const std::vector<Case> cases = {
        {"later sibling covers the earlier one", [](auto&, auto&, auto&) {}, "above"},
        {"inactive cover lets the tap through",
         [](auto&, auto&, Button& above) { above.GetSceneObject()->SetActive(false); }, "below"},
        {"cover that is not a raycast target",
         [](auto&, auto&, Button& above) { above.GetComponent<Engine::Image>()->raycastTarget = false; },
         "below"},
        {"disabled cover graphic",
         [](auto&, auto&, Button& above) { above.GetComponent<Engine::Image>()->SetEnabled(false); },
         "below"},
        {"group that does not block ray casts",
         [](auto&, auto&, Button& above) {
             // The group takes the cover out of the ray cast although the image's own
             // raycastTarget stays as it was.
             above.GetSceneObject()->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
         },
         "below"},
        {"transparent cover still takes the tap",
         [](auto&, auto&, Button& above) {
             above.GetComponent<Engine::Image>()->color = Engine::Color::Clear();
         },
         "above"},
        {"nested canvas with a higher order rises above its later siblings",
         [](Engine::Canvas&, Button& below, auto&) {
             // Order 5 on the nested canvas lifts "below" over "above", which belongs to the root
             // canvas. Sibling order alone would give the tap to "above", as the first case shows.
             auto* nested = below.GetSceneObject()->AddComponent<Engine::Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = 5;
         },
         "below"},
        {"a mask hides the cover's area outside its rect",
         [](Engine::Canvas& canvas, auto&, Button& above) {
             // The mask sits 300 px to the right; the cover is moved under it, so its part at the
             // centre is clipped away.
             SceneObject* mask = UiFixture::MakeRect(&canvas, "mask", {400, 0}, {200, 400});
             // The mask is 200 wide and centred at x = 400, so it spans 300 to 500. The tap at x =
             // 0 is outside it, where a masked child cannot be hit.
             mask->AddComponent<Engine::Mask>();
             // Keep::World leaves the cover at the centre while its parent changes. If its zero
             // offset were applied to the mask's centre instead, it would move to x = 400 and the
             // tap would miss it even without clipping.
             above.GetTransform()->SetParent(mask->GetTransform(), Engine::Transform::Keep::World);
         },
         "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Canvas* canvas = MakeCanvas();
        // Fresh counters for each case. The button listeners hold references to them, so the
        // canvas has to be destroyed before this pass ends.
        int belowClicks = 0, aboveClicks = 0;
        Button* below = MakeButton(canvas, "below", {0, 0}, {400, 400}, belowClicks);
        Button* above = MakeButton(canvas, "above", {0, 0}, {400, 400}, aboveClicks);
        c.arrange(*canvas, *below, *above);
        Step();

        // ScreenAt({0, 0}) gives (540, 960) * 0.5 = (270, 480), the middle of the window and
        // inside both 400 x 400 buttons.
        const Engine::TapResult tap = EventSystem::TapAt(ScreenAt({0, 0}));
        EXPECT_EQ(tap.receiver ? tap.receiver->Name() : "", c.expected);
        // Checking both counters also catches a tap that clicks twice or clicks both buttons,
        // which the receiver's name alone would not show.
        EXPECT_EQ(belowClicks, c.expected == "below" ? 1 : 0);
        EXPECT_EQ(aboveClicks, c.expected == "above" ? 1 : 0);
        // Every pass puts its buttons at the same centre, so a canvas left from one case could
        // take the tap meant for the next.
        SceneObject::Destroy(canvas->GetSceneObject());
        Step();
    }
}

TEST_F(EventSystemTest, ButtonThatCannotBeUsedDoesNotClick) {
    // A switched-off button still stops the tap from reaching the button it sits on; a disabled
    // Button component is no handler at all, so the tap goes on to the parent.
    struct Case {
        std::string name;
        std::function<void(Button&)> disable;
        // False means the tap stops at the child and has no receiver; true means the parent button
        // receives it and clicks once.
        bool parentClicks;
    };
    const std::vector<Case> cases = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }, false},
        {"group not interactable",
         [](Button& b) { b.GetSceneObject()->AddComponent<Engine::CanvasGroup>()->interactable = false; },
         false},
        {"group above not interactable",
         [](Button& b) {
             // The child's parent object is the "parent" button itself, so this group covers both
             // buttons and neither may click.
             b.GetSceneObject()->Parent()->AddComponent<Engine::CanvasGroup>()->interactable = false;
         },
         false},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Canvas* canvas = MakeCanvas();
        int parentClicks = 0, childClicks = 0;
        Button* parent = MakeButton(canvas, "parent", {0, 0}, {600, 600}, parentClicks);
        Button* child = MakeButton(parent, "child", {0, 0}, {200, 200}, childClicks);
        c.disable(*child);
        Step();

        const Engine::TapResult tap = EventSystem::TapObject(child->GetSceneObject());
        // The hit is the object the tap landed on, the receiver the one whose handler took it. The
        // hit stays the child in all four cases, since none of them touches its image; only the
        // receiver changes.
        EXPECT_EQ(tap.hit.Get(), child->GetSceneObject());
        EXPECT_EQ(tap.receiver.Get(), c.parentClicks ? parent->GetSceneObject() : nullptr);
        EXPECT_EQ(childClicks, 0);
        EXPECT_EQ(parentClicks, c.parentClicks ? 1 : 0);
        SceneObject::Destroy(canvas->GetSceneObject());
        Step();
    }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    Engine::Canvas* canvas = MakeCanvas();
    int leftClicks = 0, rightClicks = 0;
    // In reference pixels "left" spans x -400 to -200 and "right" 200 to 400. Their centres map to
    // window x = 120 and 420, with a gap between them.
    Button* left = MakeButton(canvas, "left", {-300, 0}, {200, 200}, leftClicks);
    MakeButton(canvas, "right", {300, 0}, {200, 200}, rightClicks);
    Step();

    Down(ScreenAt({-300, 0}));
    // These two checks have to stay between Down() and Up(), as they look at the state while the
    // pointer is held.
    EXPECT_EQ(EventSystem::Pressed(), left->GetSceneObject());
    EXPECT_EQ(left->CurrentState(), Engine::SelectionState::Pressed);
    Up(ScreenAt({-300, 0}));
    EXPECT_EQ(leftClicks, 1);

    Down(ScreenAt({-300, 0}));
    MoveTo(ScreenAt({300, 0}));  // slides off onto the other button
    Up(ScreenAt({300, 0}));
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    Tap(ScreenAt({300, 0}));  // press and release in one frame
    EXPECT_EQ(rightClicks, 1);

    // A listener removed by its id no longer runs; the others still do.
    int extra = 0;
    // Only the first of the two taps below runs this listener, so extra ends at 1. The counter
    // from MakeButton() runs for both, which takes leftClicks from 1 to 3.
    const int id = left->onClick.AddListener([&extra] { ++extra; });
    EXPECT_TRUE(EventSystem::TapObject(left->GetSceneObject()));
    EXPECT_TRUE(left->onClick.RemoveListener(id));
    EXPECT_TRUE(EventSystem::TapObject(left->GetSceneObject()));
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(leftClicks, 3);
}

TEST_F(EventSystemTest, DragDeltasReachTheDragHandlerAndCancelTheClickBelow) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::Image* area = MakeImage(canvas, "area", {0, 0}, {800, 800});
    // The probe sits on the area, the item's parent, so a press that starts on the item has to
    // find its drag handler further up the hierarchy.
    auto* probe = area->GetSceneObject()->AddComponent<DragProbe>();
    int clicks = 0;
    MakeButton(area, "item", {0, 0}, {200, 200}, clicks);
    Step();

    const glm::vec2 start = ScreenAt({0, 0});
    Down(start);
    MoveTo(start + glm::vec2(4, 0));  // under the 10 px threshold: no drag yet
    EXPECT_TRUE(probe->events.empty());
    // Crosses the threshold. The delta is taken from the previous position, not from the start:
    // (16, 3) - (4, 0) = (12, 3). Begin and the first drag both come from this step and carry the
    // same delta.
    MoveTo(start + glm::vec2(16, 3));
    MoveTo(start + glm::vec2(16, 3));  // no movement: no drag event
    // Here the delta is (40, -7) - (16, 3) = (24, -10). The release below happens at the same
    // point, so the end event carries (0, 0).
    MoveTo(start + glm::vec2(40, -7));
    EXPECT_TRUE(EventSystem::IsDragging());
    Up(start + glm::vec2(40, -7));

    EXPECT_EQ(probe->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    const std::vector<glm::vec2> expected{{12, 3}, {12, 3}, {24, -10}, {0, 0}};
    // Exact comparison works because the positions are small whole numbers, which a float holds
    // without rounding.
    EXPECT_EQ(probe->deltas, expected);
    EXPECT_EQ(clicks, 0);  // the item was pressed, but the area took the drag
    EXPECT_FALSE(EventSystem::IsDragging());
}

TEST_F(EventSystemTest, SelectionFollowsWhatThePlayerPresses) {
    Engine::Canvas* canvas = MakeCanvas();
    // MakeButton() needs a counter; both buttons share this one, and the test does not read it.
    int clicks = 0;
    Button* button = MakeButton(canvas, "button", {-300, 400}, {200, 100}, clicks);
    Button* off = MakeButton(canvas, "off", {300, 400}, {200, 100}, clicks);
    off->SetInteractable(false);
    Engine::Image* fieldImage = MakeImage(canvas, "field", {0, 0}, {600, 100});
    auto* field = fieldImage->GetSceneObject()->AddComponent<Engine::InputField>();
    Engine::Text* label = MakeRect(fieldImage, "label", {0, 0}, {600, 100})->AddComponent<Engine::Text>();
    // With the label out of the ray cast, a press on it lands on the field's image behind it.
    label->raycastTarget = false;
    MakeImage(canvas, "decor", {0, -400}, {200, 100});
    Step();

    struct Press {
        std::string what;
        glm::vec2 at;
        SceneObject* selected;
    };
    // The order matters: each press that expects nullptr follows one that selected something, so
    // it proves that the selection was cleared and not merely never set.
    const std::vector<Press> presses = {
        {"the field", {0, 0}, field->GetSceneObject()},
        {"the field's label (the field stays selected)", {100, 0}, field->GetSceneObject()},
        {"a button", {-300, 400}, button->GetSceneObject()},
        {"the field again", {0, 0}, field->GetSceneObject()},
        {"a plain image", {0, -400}, nullptr},
        {"the field", {0, 0}, field->GetSceneObject()},
        {"empty space", {400, -800}, nullptr},
        {"a button", {-300, 400}, button->GetSceneObject()},
        {"a button that cannot be used", {300, 400}, nullptr},
    };
    for (const Press& p : presses) {
        Tap(ScreenAt(p.at));
        EXPECT_EQ(EventSystem::CurrentSelected(), p.selected) << "after pressing " << p.what;
    }
    EXPECT_FALSE(field->IsFocused());

    // The last press in the table left nothing selected, so the field has to gain focus again
    // before its view can close.
    Tap(ScreenAt({0, 0}));
    EXPECT_TRUE(field->IsFocused());
    fieldImage->GetSceneObject()->SetActive(false);  // the field's view closes
    Step();
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(EventSystemTest, TapObjectReportsWhyNothingWasTapped) {
    Engine::Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas, "button", {0, 0}, {200, 200}, clicks);
    SceneObject* loose = SceneObject::Create("loose");  // not on a canvas
    // Two different reasons to refuse a tap: this object is on a canvas but inactive, the other is
    // active but has no canvas above it.
    button->GetSceneObject()->SetActive(false);
    Step();

    EXPECT_FALSE(EventSystem::TapObject(button->GetSceneObject()));
    EXPECT_FALSE(EventSystem::TapObject(loose));
    // The count is exact: each refused tap logs one message.
    EXPECT_EQ(Engine::Log::Count("cannot tap"), 2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
